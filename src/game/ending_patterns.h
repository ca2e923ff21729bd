#pragma once
// The 48 patterns of the ending animation: for each, how many frames it lasts, the tile
// it gives a cell and the shift it sets for that cell.
#include <array>
#include <cstdint>

namespace koromu {

class Game;

// One cell of one ending frame: where it is and the values the rules read.
struct EndingCell {
  Game& game;  // Mark holds the previous picture; ShiftX/ShiftY carry from cell to cell
  int x, y;
  int s;       // frames left in the pattern after this one
  int16_t cc;  // colour drawn for this cell
  int16_t fc;  // colour drawn for this frame
  int16_t ec;  // colour drawn for this pattern
};

using EndingTileRule = int16_t (*)(EndingCell& cell);
using EndingShiftRule = void (*)(EndingCell& cell);

struct EndingPatternRule {
  int16_t frames;  // kRandomFrames: 15..34, drawn when the pattern starts
  EndingTileRule tile;
  EndingShiftRule shift;
};

inline constexpr int16_t kRandomFrames = 0;
inline constexpr int kEndingPatternCount = 48;
inline constexpr int kFirstClearingPattern = 32;  // 32..47 follow only one of 0..31

extern const std::array<EndingPatternRule, kEndingPatternCount> kEndingPatterns;

// The shift every cell of a frame starts from (patterns 0..19 move the whole picture).
void EndingFrameShift(int16_t pattern, int16_t& shiftX, int16_t& shiftY);

}  // namespace koromu
