#pragma once
// One shard of the soak: headless sessions one after another, the computer player at the keys,
// and the shard's own fixed-seed generator deciding everything a person would do around it:
// which menu line, which options, pausing, zooming, giving up, and stray keys.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "autoplay/headless_game.h"
#include "tests/soak/game_watch.h"

namespace koromu::soak {

// Where a shard's sessions mostly go: through the stage list from various continue stages, the
// option menu's original mode, or the last stage and the ending after it.
enum class Family { Stages, Original, Ending };

struct Tally {
  long long ticks = 0;
  std::array<long long, OptionMenu + 1> ticksIn{};  // by state
  int sessions = 0, stagesCleared = 0, gamesOver = 0, endings = 0, pauses = 0, zooms = 0, strayKeys = 0;
};

// A broken rule, with the shard, session and tick where the watch saw it.
class SoakFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Shard {
 public:
  // programFolder holds Dat/MofuStage.dat.
  Shard(std::string programFolder, Family family, uint64_t seed);

  // Plays until `ticks` ticks have run; throws SoakFailure on the first broken rule.
  Tally run(long long ticks);

 private:
  enum class Move { None, Menu, Pause, Unpause, Zoom, Stray, Escape, Space };

  void openSession();
  void playUntilMove(long long tickLimit);
  Move chooseMove(const Game& game);
  void onEntering(const Game& game);
  void make(Move move);
  void atTitle(const Game& game);
  void atOptionMenu();
  void press(int16_t key) { session_->press(key); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  [[noreturn]] void fail(const std::string& fault) const;

  const std::string folder_;
  const Family family_;
  const int stages_;  // playable stages in the list; the record after the last ends it
  std::mt19937_64 random_;
  Tally tally_;

  std::unique_ptr<autoplay::HeadlessGame> session_;
  uint64_t sessionSeed_ = 0;
  GameWatch watch_;
  bool sessionUsed_ = false;  // a stage or the option menu has been entered since it opened
  int16_t state_ = NoState;
  int inState_ = 0;     // ticks since the state was entered
  int waitFor_ = 0;     // ticks to stay in the state before moving on
  long long pauseUntil_ = 0;  // the shard's tick to unpause at
  int gameTicks_ = 0;   // since the stage began, to give up on an endless one
};

}  // namespace koromu::soak
