#pragma once
#include "tools/art/image.h"

namespace koromu::art {

inline constexpr int TileSize = 20;

// The 320 x 180 tile sheet: tile code = sheet row * 16 + column.
Image DrawTileSheet();
// The 128 x 14 strip of eight small faces, colours 1..8, on a transparent background.
Image DrawStrip();
// The window icon, size x size pixels on a transparent background.
Image DrawIcon(int size);

}  // namespace koromu::art
