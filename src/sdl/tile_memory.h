#pragma once
// Which sheet tile each cell of a surface's tile grid shows, so that a tile drawn again onto
// itself (most of a board repainted after a move) is neither copied nor sent to the screen.
#include <SDL.h>

#include <vector>

namespace koromu {

class TileMemory {
 public:
  // Whether the square at (left, top) already shows the sheet tile at (srcLeft, srcTop) at
  // this size; if not, it is taken to show it from now on.
  bool alreadyShows(int srcLeft, int srcTop, int left, int top, int size);
  void forget(const SDL_Rect& drawnOver);
  void forgetAll() { cells_.clear(); }

 private:
  static constexpr int kUnknown = -1;
  static constexpr int kColumns = 64;  // wider than any surface's grid

  int cellSize_ = 0;
  std::vector<int> cells_;  // row-major, kColumns a row; srcTop * 65536 + srcLeft, or kUnknown
};

}  // namespace koromu
