#pragma once
// What plays the game in the window: the window loop hands each of its three events to a driver,
// which passes it on to the game. The player at the keyboard is the plain driver
// (game/player_driver.h); recording, replaying, tracing and the computer player are drivers
// wrapped around another one, so any events they add go through the same path as the player's.
#include <cstdint>

namespace koromu {

class GameDriver {
 public:
  virtual ~GameDriver() = default;
  virtual void keyPressed(int16_t code) = 0;  // a key-down on the playfield, as its virtual-key code
  virtual void tickDue() = 0;                 // the 30 ms tick came round
  virtual void closeAsked() = 0;              // the window's close command
};

}  // namespace koromu
