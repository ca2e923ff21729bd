#pragma once
// A trace of the game in the window, line for line as a scripted run of its recording prints it
// (the clear time aside, which follows the real clock here but in a replay).
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "toolkit/game_driver.h"

namespace koromu {

class TracingDriver : public GameDriver {
 public:
  // `notes` is where the toolkit collects what each event sends outside.
  TracingDriver(GameDriver& inner, Game& game, std::ostream& out, std::vector<std::string>& notes)
      : inner_(inner), game_(game), out_(out), notes_(notes) {}

  void loaded() { line("load"); }  // after Form_Load
  void keyPressed(int16_t code) override;
  void tickDue() override;
  void closeAsked() override;

 private:
  void line(const std::string& event);

  GameDriver& inner_;
  Game& game_;
  std::ostream& out_;
  std::vector<std::string>& notes_;
  int eventNumber_ = 0;
};

}  // namespace koromu
