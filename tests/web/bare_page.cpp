// The least an SDL2 page can do while it waits: a window surface of the title's size drawn once,
// and every frame the browser gives it spent on SDL's events, as the game's page spends its frames
// on its window loop. The yardstick of the page's idle figure (tests/web/figures.mjs).
#include <SDL.h>
#include <emscripten.h>

namespace {

void Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 329, 369, 0);
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
