#pragma once
// The player at the keyboard: each event straight to the game's own handler.
#include "game/game.h"
#include "toolkit/game_driver.h"

namespace koromu {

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
