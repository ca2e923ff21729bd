#pragma once
// The board's geometry and the grid that holds it.
//
//   rows -3 .. 12, columns 0 .. 15; the well of a stage is columns FieldLeft..FieldRight of
//   rows -2 .. 11: two hidden rows where blobs may stand above the twelve rows on screen
//   (0 .. 11). Row 12 is the floor, row -3 is only ever read (what falls into row -2).
#include <array>
#include <cstdint>

namespace koromu {

inline constexpr int kColumns = 16, kLastColumn = kColumns - 1;
inline constexpr int kTopRow = -3;      // the grid's first row, above the well
inline constexpr int kWellTop = -2;     // the well's highest row, hidden
inline constexpr int kScreenTop = 0;    // the first row on screen
inline constexpr int kWellBottom = 11;  // the well's lowest row
inline constexpr int kFloorRow = 12;
inline constexpr int kRows = kFloorRow - kTopRow + 1;
inline constexpr int kWellRows = kWellBottom - kWellTop + 1;

// Every new pair appears with its pivot here (the child above it); a blob here ends the game.
inline constexpr int kSpawnColumn = 7, kSpawnRow = 0;

// Aborts naming the cell: an index outside the grid is a rule bug, never data.
[[noreturn]] void CellOutsideGrid(int x, int y);

// A grid of 16 columns x 16 rows addressed as (x 0..15, y -3..12).
class Grid {
 public:
  int16_t& operator()(int x, int y) { return cells_[index(x, y)]; }
  int16_t operator()(int x, int y) const { return cells_[index(x, y)]; }

 private:
  static int index(int x, int y) {
    if (x < 0 || x >= kColumns || y < kTopRow || y > kFloorRow) CellOutsideGrid(x, y);
    return x * kRows + (y - kTopRow);
  }
  std::array<int16_t, kColumns * kRows> cells_{};
};

}  // namespace koromu
