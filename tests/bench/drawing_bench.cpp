// Painting one frame of the ending (the heaviest steady drawing: the whole board every 90 ms)
// and presenting it, at both zooms, on SDL's offscreen video driver.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "game/game.h"
#include "sdl/sdl_toolkit.h"

namespace koromu {
namespace {

void EndingFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    state.SkipWithError("no offscreen video");
    return;
  }
  {
    SdlToolkit tk(SdlToolkit::Config{KOROMU_SOURCE_DIR "/", 1}, LoadArtwork());
    Game game(tk);
    // The stage after the shipped list's last one is the ending: continue from it.
    game.ProgressOverride = Progress{48, static_cast<int>(state.range(0))};
    game.Form_Load();
    game.Pict_KeyDown(VK_DOWN, 0);
    game.Pict_KeyDown(VK_SPACE, 0);
    if (game.State != Ending) state.SkipWithError("the ending did not start");
    tk.presentIfChanged();
    for (auto _ : state) {
      for (int tick = 0; tick < 3; ++tick) game.Timer1_Timer();  // a frame every third tick
      tk.presentIfChanged();
    }
  }
  TTF_Quit();
  SDL_Quit();
}

BENCHMARK(EndingFrame)->ArgName("zoom")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace koromu
