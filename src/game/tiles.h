#pragma once
#include <cstdint>

namespace koromu {

// Tile codes held by the board; the code is also the tile's place on the sheet.
inline constexpr int16_t TileEmpty = 0;
inline constexpr int16_t TileGap = 1;       // an empty cell that settling must close
inline constexpr int16_t TileGarbage = 2;
inline constexpr int16_t TileFirstWall = 3;  // 3..7: the five wall and floor textures
inline constexpr int16_t TileFirstFace = 8;  // 8..15: face of colour 1..8 (colour + 7)

// Link mask bits of a blob code colour * 16 + mask.
inline constexpr int16_t LinkRight = 1, LinkDown = 2, LinkLeft = 4, LinkUp = 8;

inline constexpr int16_t ColourOf(int16_t code) { return code / 16; }
inline constexpr int16_t FaceTile(int16_t colour) { return colour + 7; }
inline constexpr int16_t BlobTile(int16_t colour) { return colour * 16; }
// Blobs are colour 1..8 with any links, codes 16 and up; everything below is no blob.
inline constexpr bool IsBlob(int16_t code) { return code >= BlobTile(1); }

}  // namespace koromu
