#pragma once
#include "tools/art/image.h"

namespace koromu::art {

inline constexpr int TileSize = 20;

// The game's own look, or every blob, face and strip icon marked with its colour's symbol so
// that colours are told apart without their hue. Both share one layout.
enum class Look { Plain, Symbols };

// The 320 x 180 tile sheet: tile code = sheet row * 16 + column.
Image DrawTileSheet(Look look = Look::Plain);
// The 128 x 14 strip of eight small faces, colours 1..8, on a transparent background.
Image DrawStrip(Look look = Look::Plain);
// The window icon, size x size pixels on a transparent background.
Image DrawIcon(int size);

// The sizes of the desktop icon (hicolor/koromu-SIZE.png), smallest first.
inline constexpr int DesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace koromu::art
