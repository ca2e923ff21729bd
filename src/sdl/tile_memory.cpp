/*
 * Keeps one number per grid cell. While no cell is stored, the size asked for sets the grid; a
 * tile off that grid counts as not shown and wipes the cells it touches. Other drawing on the
 * surface has to be reported through forget(), or a stale cell would suppress a needed copy.
 */
#include "sdl/tile_memory.h"

#include <algorithm>

namespace koromu {

bool TileMemory::alreadyShows(int srcLeft, int srcTop, int left, int top, int size) {
  if (cells_.empty()) cellSize_ = size;
  const bool onGrid = size == cellSize_ && left >= 0 && top >= 0 && left % size == 0 && top % size == 0 &&
                      left / size < kColumns;
  if (!onGrid) {
    forget({left, top, size, size});
    return false;
  }
  const std::size_t cell = static_cast<std::size_t>(top / size) * kColumns + left / size;
  if (cell >= cells_.size()) cells_.resize(cell + 1, kUnknown);
  const int tile = srcTop * 65536 + srcLeft;
  if (cells_[cell] == tile) return true;
  cells_[cell] = tile;
  return false;
}

void TileMemory::forget(const SDL_Rect& drawnOver) {
  if (cells_.empty() || drawnOver.w <= 0 || drawnOver.h <= 0) return;
  const int size = cellSize_;
  const int rows = static_cast<int>((cells_.size() + kColumns - 1) / kColumns);
  // With 32-pixel cells, a rectangle at x 30 and 4 wide ends at pixel 33, so columns 0 and 1 are
  // both forgotten.
  const int x0 = std::max(0, drawnOver.x / size), x1 = std::min(kColumns - 1, (drawnOver.x + drawnOver.w - 1) / size);
  const int y0 = std::max(0, drawnOver.y / size), y1 = std::min(rows - 1, (drawnOver.y + drawnOver.h - 1) / size);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (const std::size_t cell = static_cast<std::size_t>(y) * kColumns + x; cell < cells_.size())
        cells_[cell] = kUnknown;
}

}  // namespace koromu
