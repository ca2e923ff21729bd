#pragma once
// What plays the game in the window: the window loop hands each of its three events to a driver,
// which passes it on to the game. The player at the keyboard is the plain driver; recording,
// replaying, tracing and the computer player are drivers wrapped around another one, so any
// events they add go through the same path as the player's.
#include <cstdint>

#include "game/game.h"

namespace koromu {

class GameDriver {
 public:
  virtual ~GameDriver() = default;
  virtual void keyPressed(int16_t code) = 0;  // a key-down on the playfield, as its virtual-key code
  virtual void tickDue() = 0;                 // the 30 ms tick came round
  virtual void closeAsked() = 0;              // the window's close command
};

class PlayerDriver : public GameDriver {
 public:
  explicit PlayerDriver(Game& game) : game_(game) {}
  void keyPressed(int16_t code) override { game_.Pict_KeyDown(code, 0); }
  void tickDue() override { game_.Timer1_Timer(); }
  void closeAsked() override { game_.CloseWindow(); }

 private:
  Game& game_;
};

}  // namespace koromu
