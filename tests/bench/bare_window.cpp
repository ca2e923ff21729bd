// The least an SDL2 program with a window and sound does while it waits: a window of the title's
// size drawn once, the mixer opened as the game opens it and playing nothing, and a 30 ms timer
// waited for on absolute deadlines, as the game's window loop waits for its ticks. The floor that
// scripts/engine-figures.sh holds the game's figures to; it runs until it is closed.
//
// With --ending it is the least a program showing the ending at zoom 2 does: a window of that
// size and, at every third tick, as many of the playfield's 40 x 40 cells as the game redraws at
// an ending frame copied from tiles into the window's surface and shown. The game besides blends
// its caption over some of them and works the next frame out.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "sdl/synth_settings.h"

namespace {

constexpr int kCell = 40, kColumns = 16, kRows = 13;
constexpr int kCellsPerFrame = 127;     // of the 208: what the game redraws at a frame, on average
constexpr SDL_Point kPlayfield{2, 82};  // its drawing area's top left at zoom 2

class EndingCells {
 public:
  explicit EndingCells(const SDL_PixelFormat* format) {
    for (std::size_t i = 0; i < tiles_.size(); ++i)
      std::fill(tiles_[i].begin(), tiles_[i].end(), SDL_MapRGB(format, random_() & 255, random_() & 255, i * 16));
    for (int cell = 0; cell < kColumns * kRows; ++cell) order_.push_back(cell);
  }

  void drawFrame(SDL_Window* window, SDL_Surface* screen) {
    std::shuffle(order_.begin(), order_.end(), random_);
    std::vector<SDL_Rect> shown;
    for (int i = 0; i < kCellsPerFrame; ++i) {
      const SDL_Rect place{kPlayfield.x + order_[i] % kColumns * kCell, kPlayfield.y + order_[i] / kColumns * kCell,
                           kCell, kCell};
      const auto& tile = tiles_[random_() % tiles_.size()];
      for (int y = 0; y < kCell; ++y)
        std::memcpy(static_cast<Uint8*>(screen->pixels) + (place.y + y) * screen->pitch + place.x * 4,
                    tile.data() + y * kCell, kCell * 4);
      shown.push_back(place);
    }
    SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
  }

 private:
  std::minstd_rand random_{1};
  std::array<std::array<Uint32, kCell * kCell>, 9> tiles_;
  std::vector<int> order_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool ending = argc == 2 && std::string_view(argv[1]) == "--ending";
  if (argc > 1 && !ending) return 2;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  if (Mix_OpenAudioDevice(koromu::kMusicFramesPerSecond, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ending ? 644 : 329,
                                        ending ? 629 : 369, 0);
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!screen) return 1;
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  // Only the ending's floor holds the tiles: the idle floor stays the bare program it always was.
  std::optional<EndingCells> cells;
  if (ending) cells.emplace(screen->format);
  int ticks = 0;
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
    if (after < deadline) continue;
    deadline = deadline + 30 > after ? deadline + 30 : after + 30;
    if (cells && ++ticks % 3 == 0) cells->drawFrame(window, screen);
  }
}
