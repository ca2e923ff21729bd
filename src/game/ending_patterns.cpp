// The ending's pattern rules. Each cell reads the previous picture (Mark), may draw random
// numbers (always in the cell's turn, after its colour cc) and may set the shifts.
#include "game/ending_patterns.h"

#include "game/game.h"

namespace koromu {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }
// -1 left of the centre columns 7 and 8, 0 in them, +1 right of them.
int16_t Hx(int x) { return static_cast<int16_t>(Sign((x + 1) / 2 - 4)); }
// -1 above the centre row 6, 0 in it, +1 below it.
int16_t Hy(int y) { return static_cast<int16_t>(Sign(y - 6)); }

int16_t Previous(const EndingCell& c) { return c.game.Mark(c.x, c.y); }
int16_t DrawR(EndingCell& c) { return c.game.RandomInt(32); }
bool OddRow(const EndingCell& c) { return c.y % 2 == 1; }

// --- tiles ---

int16_t CellColour(EndingCell& c) { return c.game.EndingCellTile(c.cc); }
int16_t FrameColour(EndingCell& c) { return c.game.EndingCellTile(c.fc); }
int16_t PatternColour(EndingCell& c) { return c.game.EndingCellTile(c.ec); }
int16_t FrameBlob(EndingCell& c) { return BlobTile(c.fc); }
int16_t PatternBlob(EndingCell& c) { return BlobTile(c.ec); }

// The two centre cells, which have no shift, take their outer neighbours in row 6.
int16_t CentreFromNeighbours(EndingCell& c, int16_t otherwise) {
  // Inward gives shift 0 here, so EndingTick keeps this tile instead of copying a neighbour over
  // it.
  if (c.y == 6 && c.x == 7) return c.game.Mark(6, 6);
  if (c.y == 6 && c.x == 8) return c.game.Mark(9, 6);
  return otherwise;
}
int16_t FrameBlobIntoCentre(EndingCell& c) { return CentreFromNeighbours(c, BlobTile(c.fc)); }
int16_t PatternBlobIntoCentre(EndingCell& c) { return CentreFromNeighbours(c, BlobTile(c.ec)); }

// DrawR gives 0..31: at s 20 twelve draws in 32 fill a cell, at s 0 every one does.
int16_t FillAtRandom(EndingCell& c) { return DrawR(c) >= c.s ? PatternColour(c) : Previous(c); }
int16_t Empty(EndingCell&) { return TileEmpty; }
int16_t DissolveAtRandom(EndingCell& c) { return DrawR(c) >= c.s ? TileEmpty : Previous(c); }
// At s 26 every row stays; at s 20 rows 0..6 stay, row 7 is blanked and the rows under it fall.
int16_t AboveRisingLine(EndingCell& c) { return c.y < c.s - 13 ? Previous(c) : TileEmpty; }
int16_t LeftColumnsFall(EndingCell& c) { return c.x < 28 - c.s ? TileEmpty : Previous(c); }

// The colour of a blob or of a face tile; other tiles give no colour in 1..8.
int16_t ColourOfFaceOrBlob(int16_t t) { return IsBlob(t) ? ColourOf(t) : t - (TileFirstFace - 1); }

// Pattern 35 removes the colour whose number 0..7 equals s.
int16_t OneColourVanishes(EndingCell& c) {
  const int16_t t = Previous(c);
  // s 8 matches no colour in 1..8; then s 7 removes colour 8, and s 0 colour 1.
  return ColourOfFaceOrBlob(t) - 1 == c.s ? TileEmpty : t;
}

int16_t GarbageSweepsDown(EndingCell& c) {
  // The garbage row is 0 at s 15 and 12 at s 3; from s 2 the whole board is empty.
  if (c.y == 15 - c.s) return TileGarbage;
  return c.y > 15 - c.s ? Previous(c) : TileEmpty;
}

// This tile shows only where a shift reaches past the board's edge: sliding rows let in an empty
// cell, lower rows keep their old one.
int16_t BelowSlidingRows(EndingCell& c) { return c.y > 27 - c.s ? Previous(c) : TileEmpty; }
int16_t KeptUntilFall(EndingCell& c) { return c.s > 12 ? Previous(c) : TileEmpty; }
int16_t RightOfFallingColumns(EndingCell& c) { return c.x <= 19 - c.s ? TileEmpty : Previous(c); }

// Every blob keeps its colour with one link, turning a quarter each frame; neighbours on the
// other checkerboard colour point the opposite way.
int16_t TurningBridges(EndingCell& c) {
  if (c.s == 0) return TileEmpty;
  const int16_t t = Previous(c);
  if (!IsBlob(t)) return t;
  const int j = c.y % 2 == c.x % 2 ? 2 : 0;
  // s counts down, so the link steps right, up, left, down: at s 32 cell (0, 0) links left, at s
  // 31 down.
  return static_cast<int16_t>(BlobTile(ColourOf(t)) + (1 << ((c.s % 4 + j) % 4)));
}

int16_t LinkedFromLeft(EndingCell& c) {
  const int16_t t = Previous(c);
  // Column 0 is linked at s 15, column 15 at s 0.
  if (c.x >= 16 - c.s) return t;
  return static_cast<int16_t>(BlobTile(ColourOfFaceOrBlob(t)) + (LinkRight | LinkDown | LinkLeft | LinkUp));
}

// --- shifts ---

void Keep(EndingCell&) {}
// A shift is the way the picture moves: EndingTick copies cell (x - ShiftX, y - ShiftY), so 1, 0
// moves it right.
void Set(EndingCell& c, int shiftX, int shiftY) {
  c.game.ShiftX = static_cast<int16_t>(shiftX);
  c.game.ShiftY = static_cast<int16_t>(shiftY);
}
void SetX(EndingCell& c, int shiftX) { c.game.ShiftX = static_cast<int16_t>(shiftX); }
void SetY(EndingCell& c, int shiftY) { c.game.ShiftY = static_cast<int16_t>(shiftY); }

void RowsFromMiddle(EndingCell& c) { Set(c, 0, Hy(c.y)); }
void ColumnsFromMiddle(EndingCell& c) { Set(c, Hx(c.x), 0); }
void Outward(EndingCell& c) { Set(c, Hx(c.x), Hy(c.y)); }
void Inward(EndingCell& c) { Set(c, -Hx(c.x), -Hy(c.y)); }
void RowsAlternate(EndingCell& c) { SetX(c, OddRow(c) ? 1 : -1); }
void ColumnsAlternate(EndingCell& c) { SetY(c, c.x % 2 == 1 ? 1 : -1); }
void LeftDownRightUp(EndingCell& c) { SetY(c, c.x <= 7 ? 1 : -1); }
void TopRightBottomLeft(EndingCell& c) { SetX(c, c.y <= 5 ? 1 : -1); }
void FallBelowRisingLine(EndingCell& c) { SetY(c, c.y > c.s - 13 ? 1 : 0); }
void LeftColumnsFallShift(EndingCell& c) { SetY(c, c.x < 28 - c.s ? 1 : 0); }
// Rows below the sliding ones set nothing and follow the last row that did.
void TopRowsSlide(EndingCell& c) {
  // At s 27 only row 0 sets a shift, -1, so rows 1..12 move left with it; from s 15 every row sets
  // its own.
  if (c.y <= 27 - c.s) RowsAlternate(c);
}
void SqueezeToMiddle(EndingCell& c) { SetY(c, c.y <= 5 ? 1 : -1); }
void QuadrantsFlyOut(EndingCell& c) {
  const int hx = Hx(c.x), hy = Hy(c.y);
  if (hx == 0 || hy == 0)
    Set(c, 0, 0);
  else
    Set(c, hx, hy);
}
void BlocksOfFourRight(EndingCell& c) { Set(c, c.x % 4 != 0 ? 1 : 0, 0); }
// Cells with both x and y divisible by 3 have no shift; there the Empty rule opens holes that
// spread right and down.
void DrainThroughLattice(EndingCell& c) { Set(c, c.y % 3 != 0 ? 1 : 0, c.x % 3 != 0 ? 1 : 0); }
void RowsAtSpeeds(EndingCell& c) {
  static constexpr int kSpeed[13] = {-3, -2, -1, 3, 2, 1, 0, -3, -2, -1, 3, 2, 1};
  // One entry for each row 0..12; a speed of 1 needs sixteen frames to cross the 16 columns, which
  // s 15..0 gives.
  SetX(c, kSpeed[c.y]);
}
void CopyLineThenFall(EndingCell& c) {
  // The shift makes s - 13 the source row: at s 20 rows 8..12 all copy row 7. At s 13 row 0 fills
  // the board, which then falls a row each frame.
  if (c.s > 12)
    SetY(c, c.y > c.s - 13 ? c.y - (c.s - 13) : 0);
  else
    SetY(c, 1);
}
// Each column falls one row faster every frame. Column 15 starts last, at s 4, and falls 1 + 2 + 3
// + 4 + 5 = 15 rows by s 0, enough to leave the 13 rows.
void ColumnsFallFasterLeft(EndingCell& c) { SetY(c, c.x <= 19 - c.s ? 20 - c.s - c.x : 0); }
// Blocks of 5 columns by 4 rows in a checkerboard; each empties from its own edge.
void CheckerboardBlocks(EndingCell& c) {
  // The edge column with shift 0 is blanked by the Empty rule, and the following frames carry that
  // gap across the block's five columns, s 4..0.
  if ((c.y / 4) % 2 == (c.x / 5) % 2)
    SetX(c, c.x % 5 == 4 ? 0 : -1);
  else
    SetX(c, c.x % 5 == 0 ? 0 : 1);
}

constexpr int16_t R = kRandomFrames;

}  // namespace

// A rule's place is its pattern number, which EndingTick and EndingFrameShift test by range, so
// reordering changes behaviour: rules 0..7 are alike here and differ only in their frame shift.
const std::array<EndingPatternRule, kEndingPatternCount> kEndingPatterns = {{
    /*  0 */ {R, CellColour, Keep},
    /*  1 */ {R, CellColour, Keep},
    /*  2 */ {R, CellColour, Keep},
    /*  3 */ {R, CellColour, Keep},
    /*  4 */ {R, CellColour, Keep},
    /*  5 */ {R, CellColour, Keep},
    /*  6 */ {R, CellColour, Keep},
    /*  7 */ {R, CellColour, Keep},
    /*  8 */ {R, FrameColour, Keep},
    /*  9 */ {R, FrameColour, Keep},
    /* 10 */ {R, FrameColour, Keep},
    /* 11 */ {R, FrameColour, Keep},
    /* 12 */ {R, FrameColour, RowsFromMiddle},
    /* 13 */ {R, FrameColour, ColumnsFromMiddle},
    /* 14 */ {R, FrameBlob, Outward},
    /* 15 */ {R, FrameBlobIntoCentre, Inward},
    /* 16 */ {12, PatternColour, Keep},
    /* 17 */ {12, PatternColour, Keep},
    /* 18 */ {15, PatternColour, Keep},
    /* 19 */ {15, PatternColour, Keep},
    /* 20 */ {6, PatternColour, RowsFromMiddle},
    /* 21 */ {7, PatternColour, ColumnsFromMiddle},
    /* 22 */ {7, PatternBlob, Outward},
    /* 23 */ {7, PatternBlobIntoCentre, Inward},
    /* 24 */ {R, CellColour, RowsAlternate},
    /* 25 */ {R, CellColour, ColumnsAlternate},
    /* 26 */ {15, PatternColour, RowsAlternate},
    /* 27 */ {12, PatternColour, ColumnsAlternate},
    /* 28 */ {R, FrameColour, Keep},
    /* 29 */ {20, FillAtRandom, Keep},
    /* 30 */ {R, CellColour, LeftDownRightUp},
    /* 31 */ {R, CellColour, TopRightBottomLeft},
    /* 32 */ {28, DissolveAtRandom, Keep},
    /* 33 */ {26, AboveRisingLine, FallBelowRisingLine},
    /* 34 */ {27, LeftColumnsFall, LeftColumnsFallShift},
    /* 35 */ {8, OneColourVanishes, Keep},
    /* 36 */ {15, GarbageSweepsDown, Keep},
    /* 37 */ {27, BelowSlidingRows, TopRowsSlide},
    /* 38 */ {6, Empty, SqueezeToMiddle},
    /* 39 */ {6, Empty, QuadrantsFlyOut},
    /* 40 */ {3, Empty, BlocksOfFourRight},
    /* 41 */ {16, Empty, DrainThroughLattice},
    /* 42 */ {15, Empty, RowsAtSpeeds},
    /* 43 */ {26, KeptUntilFall, CopyLineThenFall},
    /* 44 */ {19, RightOfFallingColumns, ColumnsFallFasterLeft},
    /* 45 */ {4, Empty, CheckerboardBlocks},
    /* 46 */ {32, TurningBridges, Keep},
    /* 47 */ {15, LinkedFromLeft, Keep},
}};

void EndingFrameShift(int16_t pattern, int16_t& shiftX, int16_t& shiftY) {
  static constexpr int16_t kX[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  static constexpr int16_t kY[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  if (pattern >= 0 && pattern <= 19) {
    // The remainder picks one of eight directions: pattern 18 gives 2, a move right. The rules of
    // 12..15 overwrite it in every cell.
    shiftX = kX[pattern % 8];
    shiftY = kY[pattern % 8];
  } else {
    // Rules that set one shift, or none, rely on this zero for the other.
    shiftX = 0;
    shiftY = 0;
  }
}

}  // namespace koromu
