// The ending animation: every third tick a frame computes a new picture of the board from
// the previous one, cell by cell, by the rule of the current pattern.
#include "game/ending_patterns.h"
#include "game/game.h"

namespace koromu {
namespace {

int16_t RandomColour(Game& game) { return static_cast<int16_t>(1 + game.RandomInt(8)); }

}  // namespace

void Game::EndingTick() {
  EndingDivider = static_cast<int16_t>(EndingDivider + 1);
  if (EndingDivider != 3) return;
  EndingDivider = 0;

  if (StateTimer != 0) {
    StateTimer = static_cast<int16_t>(StateTimer - 1);
  } else {
    // A clearing pattern (32..47) is always followed by a filling one (0..31).
    EndingPattern = RandomInt(EndingPattern < kFirstClearingPattern ? kEndingPatternCount : kFirstClearingPattern);
    EndingColor = RandomColour(*this);
    if (EndingPattern > 15) StateTimer = kEndingPatterns[EndingPattern].frames;
    if (StateTimer == 0) StateTimer = static_cast<int16_t>(15 + RandomInt(20));
  }

  for (int y = 0; y <= kFloorRow; ++y)
    for (int x = 0; x < kColumns; ++x) Mark(x, y) = Board(x, y);

  const EndingPatternRule& rule = kEndingPatterns[EndingPattern];
  const int16_t frameColour = RandomColour(*this);
  EndingFrameShift(EndingPattern, ShiftX, ShiftY);

  for (int y = 0; y <= kFloorRow; ++y)
    for (int x = 0; x < kColumns; ++x) {
      EndingCell cell{*this, x, y, StateTimer, RandomColour(*this), frameColour, EndingColor};
      int16_t t = rule.tile(cell);
      rule.shift(cell);
      const int fromX = x - ShiftX, fromY = y - ShiftY;
      if ((ShiftX != 0 || ShiftY != 0) && fromX >= 0 && fromX < kColumns && fromY >= 0 && fromY <= kFloorRow)
        t = Mark(fromX, fromY);
      Board(x, y) = t;
    }

  Pict_Paint();
}

int16_t Game::EndingCellTile(int16_t c) {
  return RandomInt(8) == 0 ? FaceTile(c) : BlobTile(c);
}

}  // namespace koromu
