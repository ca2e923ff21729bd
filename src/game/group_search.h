#pragma once
// The group of a blob: every blob of its colour it reaches through neighbours, breadth first.
// The game runs it on its grid, the computer player on its lighter board.
#include <cstdint>

#include "game/neighbours.h"

namespace koromu {

struct Cell {
  int16_t x, y;
};

// Puts the group of `start` into queue[0..] and returns its size. `take(x, y)` says whether a
// neighbour belongs to the group and is not in it yet, and marks it taken when it does;
// `start` must be marked already. The queue needs room for every cell that can be taken.
template <typename Take>
int SearchGroup(Cell start, Cell* queue, Take take) {
  queue[0] = start;
  int size = 1;
  for (int i = 0; i < size; ++i)
    for (const Step& step : kNeighbours) {
      const int x = queue[i].x + step.dx, y = queue[i].y + step.dy;
      if (take(x, y)) queue[size++] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
  return size;
}

}  // namespace koromu
