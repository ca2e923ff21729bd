#pragma once
// The computer player at the window's keys: after every event it looks at the game and sends its
// keys through the driver it wraps, as a player's would go. The player's own keys still work
// (Esc leaves as usual).
#include "autoplay/autoplayer.h"
#include "game/game.h"
#include "toolkit/game_driver.h"

namespace koromu::autoplay {

class AutoplayDriver : public GameDriver {
 public:
  AutoplayDriver(GameDriver& inner, const Game& game) : inner_(inner), game_(game) {}
  void keyPressed(int16_t code) override;
  void tickDue() override;
  void closeAsked() override { inner_.closeAsked(); }

 private:
  void playerLooks();

  GameDriver& inner_;
  const Game& game_;
  AutoPlayer player_;
};

}  // namespace koromu::autoplay
