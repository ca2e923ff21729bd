#pragma once
// What must hold of a game between ticks. The soak runs one watch per session and asks it after
// every tick, so a rule that computes a wrong board or counter fails the run, not only a crash.
#include <cstdint>
#include <string>

#include "game/game.h"

namespace koromu::soak {

class GameWatch {
 public:
  // The first broken rule after a tick or a key, or "" when all hold.
  std::string check(const Game& game);

 private:
  std::string onEntering(const Game& game);

  int16_t lastState_ = NoState;
  int32_t lastScore_ = -1, lastHiScore_ = 0;
  int16_t bestChain_ = 0;  // since the stage began: chain goals are met by an earlier chain
};

}  // namespace koromu::soak
