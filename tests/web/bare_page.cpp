// The least an SDL2 page can do while it waits: a window surface of the title's size drawn once,
// and SDL's events taken at every frame the browser gives it, or with ?timer every 30 ms, as the
// game's page takes them at its ticks. The yardsticks of the page's idle figure
// (tests/web/figures.mjs).
#include <SDL.h>
#include <emscripten.h>

#include <cstring>

namespace {

void TakeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
}

}  // namespace

// argv[1] is the address's query.
int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 329, 369, 0);
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  emscripten_set_main_loop(TakeEvents, 0, false);
  if (argc > 1 && std::strstr(argv[1], "timer")) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 30);
  return 0;
}
