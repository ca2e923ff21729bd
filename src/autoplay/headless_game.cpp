/*
 * Runs the game without a window, with the computer player at the keys: each round moves the
 * clock, fires the game's timer and lets the player answer.
 */
#include "autoplay/headless_game.h"

#include <algorithm>

namespace koromu::autoplay {

HeadlessGame::HeadlessGame(const std::string& programFolder, uint64_t seed, Progress progress)
    : tk_({programFolder, seed, false}), game_(tk_) {
  // Set before loading, so the game starts from this progress.
  game_.ProgressOverride = progress;
  game_.Form_Load();
}

int HeadlessGame::play(int tickLimit, const std::function<bool(const Game&)>& done) {
  const auto press = [this](int16_t key) { this->press(key); };
  int ticks = 0;
  // A condition already met costs no tick and returns 0.
  if (done(game_)) return ticks;
  while (ticks < tickLimit) {
    tk_.clock.tick();
    game_.Timer1_Timer();
    ++ticks;
    bestChain_ = std::max<int>(bestChain_, game_.Chain);
    // Checked before the player acts, so the game is left as the tick made it.
    if (done(game_)) break;
    player_.afterEvent(game_, press);
  }
  return ticks;
}

}  // namespace koromu::autoplay
