// The window game's title at a seed and zoom, as the window shows it, drawn on SDL's offscreen
// video driver with the system's fonts: RGBA bytes, row by row, for the page's title to be held to.
//   koromu_native_title SEED ZOOM FILE
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "game/game.h"
#include "sdl/sdl_toolkit.h"

int main(int argc, char** argv) {
  using namespace koromu;
  if (argc != 4) {
    std::cerr << "usage: koromu_native_title SEED ZOOM FILE\n";
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::cerr << "koromu_native_title: " << SDL_GetError() << '\n';
    return 1;
  }
  int status = 0;
  {
    SdlToolkit tk(SdlToolkit::Config{KOROMU_SOURCE_DIR "/", std::stoull(argv[1])}, LoadArtwork());
    Game game(tk);
    game.ProgressOverride = Progress{0, std::atoi(argv[2])};
    game.Form_Load();
    tk.presentIfChanged();
    const SDL_Surface* frame = tk.frame();
    std::ofstream out(argv[3], std::ios::binary);
    for (int y = 0; y < frame->h; ++y)
      for (int x = 0; x < frame->w; ++x) {
        SDL_Color c{};
        SDL_GetRGB(static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x], frame->format, &c.r, &c.g, &c.b);
        out << c.r << c.g << c.b << static_cast<char>(255);
      }
    if (!out) {
      std::cerr << "koromu_native_title: cannot write " << argv[3] << '\n';
      status = 1;
    }
  }
  TTF_Quit();
  SDL_Quit();
  return status;
}
