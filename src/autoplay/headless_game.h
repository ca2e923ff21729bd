#pragma once
// A game without a window, on the virtual clock, with the computer player at the keys.
#include <cstdint>
#include <functional>
#include <string>

#include "autoplay/autoplayer.h"
#include "game/game.h"
#include "headless/headless_toolkit.h"

namespace koromu::autoplay {

class HeadlessGame {
 public:
  // Starts the program on the title screen as if the progress file held `progress`.
  HeadlessGame(const std::string& programFolder, uint64_t seed, Progress progress);
  HeadlessGame(const HeadlessGame&) = delete;  // the game holds on to its own toolkit
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  const Game& game() const { return game_; }
  void press(int16_t key) { game_.Pict_KeyDown(key, 0); }

  // Runs 30 ms ticks with the computer player steering, until `done` or `tickLimit` ticks;
  // returns the ticks run. `done` sees the game after every tick, before the player acts.
  int play(int tickLimit, const std::function<bool(const Game&)>& done);
  int bestChain() const { return bestChain_; }

 private:
  HeadlessToolkit tk_;
  Game game_;
  AutoPlayer player_;
  int bestChain_ = 0;
};

}  // namespace koromu::autoplay
