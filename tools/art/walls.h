#pragma once
#include "tools/art/image.h"

namespace koromu::art {

inline constexpr int WallCount = 5;

// Wall and floor texture 0..4 (grey block, green stones, orange pattern, brown block, brown
// cobbles) as a 20 x 20 tile at (left, top). Each one tiles seamlessly with itself.
void PaintWall(Image& image, int left, int top, int wall);

}  // namespace koromu::art
