#pragma once
// Where the menus' lines stand on the playfield, in board rows: the middle of row r is r x 20 x
// Zoom pixels from its top. The screens are painted there, and the page finds a tapped line there.
#include <array>
#include <cstdint>

namespace koromu {

inline constexpr int kRowPixels = 20;  // at Zoom 1

// "ステージモード", "コンティニュー", "オリジナルモード": TitleCursor 0, 1, 2.
inline constexpr std::array<int16_t, 3> kTitleMenuRows = {7, 9, 11};
// Option line i stands on row kFirstOptionRow + i.
inline constexpr int16_t kFirstOptionRow = 4;

}  // namespace koromu
