#pragma once
// Windows ends a session (the user logging off, the machine shutting down) with a message sent to
// the window inside the window loop's own wait, and may end the program as soon as it is answered:
// the game is closed right there, as the window's close would. X11 and Wayland take the display
// away instead, which the window loop and SaveAtExit already take.
#include <SDL.h>

#include "toolkit/game_driver.h"

namespace koromu {

// While it lives, the end of the session closes the game through `driver`.
class SessionEndWatch {
 public:
  SessionEndWatch(SDL_Window* window, GameDriver& driver);
  ~SessionEndWatch();
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;
};

}  // namespace koromu
