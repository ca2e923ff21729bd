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

// State codes.
inline constexpr int16_t NoState = -1, Title = 0, StageIntro = 1, Falling = 2, Settling = 3,
                         Vanishing = 4, GameOver = 5, StageClear = 6, Ending = 7, OptionMenu = 8;

// Virtual-key codes the game knows.
inline constexpr int16_t VK_RETURN = 13, VK_SHIFT = 16, VK_ESCAPE = 27, VK_SPACE = 32, VK_LEFT = 37,
                         VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_N = 78, VK_X = 88, VK_Z = 90,
                         VK_NUMPAD0 = 96, VK_NUMPAD8 = 104, VK_F2 = 113, VK_F3 = 114;

// The larger of two 16-bit integers.
inline constexpr int16_t MaxInt(int16_t a, int16_t b) { return b > a ? b : a; }

}  // namespace koromu
