#include "sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "game/fatal_error.h"
#include "sdl/destroyed_window_watch.h"
#include "sdl/process_ends.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

std::string EnvOrUnset(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(name) + "=" + Printable(value) : std::string(name) + " unset";
}

// SDL falls back to its invisible drivers when no display answers; a game nobody can see is
// no window, unless those drivers were asked for by name.
bool OnlyInvisibleDriver() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !asked || driver != asked;
}

int NoDisplay(const std::string& why) {
  std::cerr << "koromu: no display for the window: " << Printable(why) << " (" << EnvOrUnset("SDL_VIDEODRIVER") << ", "
            << EnvOrUnset("DISPLAY") << ", " << EnvOrUnset("WAYLAND_DISPLAY") << ")\n";
  return 1;
}

}  // namespace

int RunWindow(const std::function<int()>& play) {
  // What sound servers show for the game's stream (SDL's PipeWire driver says "SDL Application"
  // otherwise); read as audio starts. Set in the environment, the user's own names win.
  SDL_SetHint(SDL_HINT_APP_NAME, "koromu");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "koromu");
  StartDestroyedWindowWatch();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return NoDisplay(std::string("the video driver failed: ") + SDL_GetError());
  if (OnlyInvisibleDriver()) {
    SDL_Quit();
    return NoDisplay("no video driver could open a screen");
  }
  PrepareForEndsFromOutside();
  if (TTF_Init() != 0) {
    std::cerr << "koromu: cannot start the font renderer: " << Printable(TTF_GetError()) << "\n";
    SDL_Quit();
    return 1;
  }
  int status = 1;
  try {
    status = play();
  } catch (const FatalError& fatal) {
    // The game stops where it is: nothing is saved.
    std::cerr << "koromu: " << Printable(fatal.what()) << "\n";
    EndOnSignalsWhileTheMessageIsShown();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ころむころむ", fatal.what(), nullptr);
  } catch (const std::runtime_error& error) {
    std::cerr << "koromu: " << Printable(error.what()) << "\n";
  }
  TTF_Quit();
  SDL_Quit();
  return status;
}

}  // namespace koromu
