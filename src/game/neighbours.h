#pragma once
// The four neighbours of a cell in the order the rules look at them; a neighbour's index is
// also the bit that links a blob to it (LinkRight, LinkDown, LinkLeft, LinkUp).
#include <cstdint>

#include "game/tiles.h"

namespace koromu {

struct Step {
  int dx, dy;
};

inline constexpr Step kNeighbours[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

inline constexpr int16_t LinkTo(int neighbour) { return static_cast<int16_t>(1 << neighbour); }
inline constexpr int Opposite(int neighbour) { return (neighbour + 2) % 4; }

}  // namespace koromu
