#pragma once
// The window's one thread: events and the two timers, each handler run to its end.
#include <cstdint>

#include "game/game.h"
#include "sdl/key_mapping.h"
#include "sdl/sdl_toolkit.h"
#include "toolkit/game_driver.h"
#include "toolkit/timer_schedule.h"

namespace koromu {

// Hands keys (as `keys` says what they stand for), ticks and the close command to a driver, and
// runs the music timer, each at its deadline. Form_Load must have run; the timers start counting
// when the loop is made.
class WindowLoop {
 public:
  WindowLoop(Game& game, SdlToolkit& tk, GameDriver& driver, const KeyMap& keys);

  // Handles the events that came and the timers that are due, having waited up to waitLimitMs
  // for the first of them (0: not at all, for a caller that is called back itself, as a browser's
  // frame is), then shows what they drew. Does nothing once the game has closed its window.
  void step(int64_t waitLimitMs);
  // Milliseconds until the next timer is due (0 when one is), for a caller that wakes the loop
  // itself, as the web page does.
  int64_t msUntilDue() const { return WaitUntilDue(now(), tick_.deadline()); }

 private:
  static int64_t now();
  void followMusicTimer();
  bool windowKey(int key, bool repeat);
  void keyPressed(int key);
  void handle(const SDL_Event& event);

  Game& game_;
  SdlToolkit& tk_;
  GameDriver& driver_;
  const KeyMap& keys_;
  TimerSchedule tick_{30};
  TimerSchedule music_{100};
  // The sound device kept up and pads looked for; no wake of its own, the ticks come far more often.
  TimerSchedule devicesWatch_{500};
  bool musicRunning_ = false;
};

// Runs until the game closes the window, waiting in between; a hang-up closes it too.
void RunUntilClosed(Game& game, SdlToolkit& tk, GameDriver& driver, const KeyMap& keys);

}  // namespace koromu
