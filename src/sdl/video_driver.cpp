#include "sdl/video_driver.h"

namespace koromu {

namespace {

std::string DriverName() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "none";
}

}  // namespace

bool OnWayland() { return DriverName() == "wayland"; }

void ChooseWindowSurfaceBacking() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, OnWayland() ? "1" : "0"); }

std::string WindowSurfaceMissing(SDL_Window* window) {
  SDL_ClearError();
  if (SDL_GetWindowSurface(window)) return "";
  // SDL 2.26 sets no error when a driver simply has no framebuffer.
  const std::string error = SDL_GetError();
  return "the video driver '" + DriverName() + "' gives the window no surface to draw on" +
         (error.empty() ? "" : ": " + error);
}

// Each bound also resizes the window into it, and SDL then tells the compositor the new size as
// both bounds.
void DeclareFixedSize(SDL_Window* window, Size size) {
  SDL_SetWindowMaximumSize(window, size.width, size.height);
  SDL_SetWindowMinimumSize(window, size.width, size.height);
}

}  // namespace koromu
