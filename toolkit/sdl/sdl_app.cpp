/*
 * Starts SDL and the font renderer, runs the game in a window and shuts both down again. RunWindow
 * owns that order and turns failures into a message and status 1; RunGame builds the toolkit and
 * the game, loads, and stays in the window loop until the game closes.
 */
#include "toolkit/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "game/fatal_error.h"
#include "game/game.h"
#include "toolkit/sdl/window_loop.h"

namespace koromu {

namespace {

// Tells a variable that is set but empty ("DISPLAY=") from one that is not set ("DISPLAY unset").
std::string EnvOrUnset(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(name) + "=" + value : std::string(name) + " unset";
}

int RunGame(const CommandLine& line, const std::string& programFolder) {
  // The toolkit outlives the game that refers to it, and both are gone when this function returns
  // or throws, before RunWindow shuts SDL down.
  SdlToolkit tk(SdlToolkit::Config{line.dataDir ? *line.dataDir + "/" : programFolder, line.seed}, LoadArtwork());
  Game game(tk);
  game.ProgressOverride = line.progress;
  game.Form_Load();
  // Shows what loading drew without waiting for the loop's first event.
  tk.presentIfChanged();
  RunUntilClosed(game, tk);
  return 0;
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
  std::cerr << "koromu: no display for the window: " << why << " (" << EnvOrUnset("SDL_VIDEODRIVER") << ", "
            << EnvOrUnset("DISPLAY") << ", " << EnvOrUnset("WAYLAND_DISPLAY") << ")\n";
  return 1;
}

}  // namespace

int RunWindow(const CommandLine& line, const std::string& programFolder) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return NoDisplay(std::string("the video driver failed: ") + SDL_GetError());
  if (OnlyInvisibleDriver()) {
    SDL_Quit();
    return NoDisplay("no video driver could open a screen");
  }
  if (TTF_Init() != 0) {
    std::cerr << "koromu: cannot start the font renderer: " << TTF_GetError() << "\n";
    SDL_Quit();
    return 1;
  }
  // Stays 1 when an exception cuts RunGame short; both handlers then fall through to the shutdown
  // below.
  int status = 1;
  try {
    status = RunGame(line, programFolder);
  } catch (const FatalError& fatal) {
    std::cerr << "koromu: " << fatal.what() << "\n";
  } catch (const std::runtime_error& error) {
    std::cerr << "koromu: " << error.what() << "\n";
  }
  TTF_Quit();
  SDL_Quit();
  return status;
}

}  // namespace koromu
