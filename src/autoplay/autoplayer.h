#pragma once
// The computer player: between events it looks at the game and, when a new pair has appeared,
// sends the keys a player would press to put it where the planner chose. It never writes the
// game's variables.
#include <cstdint>
#include <functional>

#include "autoplay/planner.h"

namespace koromu {

class Game;

namespace autoplay {

class AutoPlayer {
 public:
  using KeyPress = std::function<void(int16_t keyCode)>;

  // Call after every event the game handles; presses keys only while a fresh pair is falling.
  void afterEvent(const Game& game, const KeyPress& press);

 private:
  bool pairHandled_ = false;  // the pair now falling has had its keys
  Planner planner_;
};

}  // namespace autoplay
}  // namespace koromu
