// The least an SDL2 program with a window and sound does while it waits: a window of the title's
// size drawn once, the mixer opened as the game opens it and playing nothing, and a 30 ms timer
// waited for on absolute deadlines, as the game's window loop waits for its ticks. The floor that
// scripts/engine-figures.sh holds the game's figures to; it runs until it is closed.
#include <SDL.h>
#include <SDL_mixer.h>

#include "sdl/synth_settings.h"

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  if (Mix_OpenAudioDevice(koromu::kMusicFramesPerSecond, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 329, 369, 0);
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!screen) return 1;
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  Uint64 deadline = SDL_GetTicks64() + 30;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, deadline > now ? static_cast<int>(deadline - now) : 0)) {
      do {
        if (event.type == SDL_QUIT) return 0;
      } while (SDL_PollEvent(&event));
    }
    // Never a burst of catching up, as the game's timers.
    const Uint64 after = SDL_GetTicks64();
    if (after >= deadline) deadline = deadline + 30 > after ? deadline + 30 : after + 30;
  }
}
