#include "sdl/session_end.h"

namespace koromu {

// The display going away is the session's end here.
SessionEndWatch::SessionEndWatch(SDL_Window*, GameDriver&) {}

SessionEndWatch::~SessionEndWatch() = default;

}  // namespace koromu
