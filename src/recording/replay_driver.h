#pragma once
// Playing a recording back: at each tick of the window the recorded events up to and including
// the next recorded tick go to the game, so the recording plays at the real pace; at a higher
// speed that happens several times over, each recorded tick run to its end before the next.
// The game's clock is the scripted run's, 30 ms at the start of each recorded tick, so a clear
// time is the same at every speed. Keys from the keyboard are ignored; the window's close
// command still ends the program.
#include <cstddef>
#include <functional>
#include <vector>

#include "modes/script_reader.h"
#include "recording/recording_reader.h"
#include "toolkit/game_driver.h"
#include "toolkit/virtual_clock.h"
#include "toolkit/virtual_joystick.h"

namespace koromu {

class ReplayDriver : public GameDriver {
 public:
  // `joystick` and `clock` are what the game reads in place of the device and the real clock;
  // the recording's joystick lines set the one, its ticks move the other. Once `windowClosed`
  // says so (a recorded Esc on the title), nothing more is played. `speed` is how many recorded
  // ticks each tick of the window plays.
  ReplayDriver(GameDriver& inner, const Recording& recording, VirtualJoystick& joystick, VirtualClock& clock,
               std::function<bool()> windowClosed, int speed = 1)
      : inner_(inner),
        events_(recording.events),
        stageListEdits_(recording.stageListEdits),
        joystick_(joystick),
        clock_(clock),
        windowClosed_(std::move(windowClosed)),
        speed_(speed) {}

  void keyPressed(int16_t) override {}
  void tickDue() override;
  void closeAsked() override { inner_.closeAsked(); }

  // Every recorded event has been played; the game is left as the recording left it.
  bool finished() const { return next_ == events_.size(); }

  // Called where the recorded game read a stage list edited since it began, before what followed
  // is played: from there the replay may play other stages than the game did.
  std::function<void()> stageListEdited;

 private:
  void playThroughNextTick();
  void tellStageListEdits();

  GameDriver& inner_;
  std::vector<ScriptEvent> events_;
  std::vector<size_t> stageListEdits_;
  size_t nextEdit_ = 0;
  VirtualJoystick& joystick_;
  VirtualClock& clock_;
  std::function<bool()> windowClosed_;
  int speed_;
  size_t next_ = 0;
  int64_t ticksPlayed_ = 0;  // of the tick line at next_
};

}  // namespace koromu
