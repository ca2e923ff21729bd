/*
 * Ends the program from the grid's index check, so that check needs no fallback index.
 */
#include "game/board.h"

#include <cstdio>
#include <cstdlib>

namespace koromu {

void CellOutsideGrid(int x, int y) {
  std::fprintf(stderr, "koromu: board cell (%d, %d) is outside the grid (x 0..%d, y %d..%d)\n", x, y, kLastColumn,
               kTopRow, kFloorRow);
  std::abort();
}

}  // namespace koromu
