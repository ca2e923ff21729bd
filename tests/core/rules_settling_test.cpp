// Settling: one row per tick, the lowest gap of each column, then the link pass.
#include <gtest/gtest.h>

#include "tests/core/rules_well.h"

namespace koromu::test {
namespace {

using Rows = std::vector<std::string>;

// Fill puts its last string in row 11, so these six strings are rows 6 to 11. In column 6 the gap
// at row 10 closes first and everything above it moves down one row, the upper gap included, which
// goes from row 7 to row 8.
TEST(Settling, ClosesOnlyTheLowestGapOfEachColumnPerTick) {
  Well w(4);  // columns 6..9
  w.Fill({"r...",
          "_...",
          "b...",
          "g.y.",
          "_.__",
          "y.bg"});
  // Column 6 has gaps at rows 10 and 7; column 8 one gap, column 9 a gap under a lone blob.
  w.game.SettleTick();
  EXPECT_EQ(w.Rows(6), (Rows{"....", "r...", "_...", "b...", "g.y.", "y.bg"}));
  EXPECT_EQ(w.game.State, Settling);
  w.game.SettleTick();
  EXPECT_EQ(w.Rows(6), (Rows{"....", "....", "r...", "b...", "g.y.", "y.bg"}));
  // The board has no gaps left here, but this tick still moved something. Only a tick that finds
  // nothing to close may go on to the links and the vanish check.
  EXPECT_EQ(w.game.State, Settling) << "links and the vanish check wait for a still tick";
}

// The garbage in row -2 has 13 gaps beneath it, rows -1 to 11, so it needs 13 ticks to reach row
// 11 and a fourteenth that moves nothing.
TEST(Settling, GapsUpToTheHiddenRowsFallOneRowPerTick) {
  Well w(2);  // columns 7..8
  for (int y = -2; y <= 11; ++y) w.game.Board(7, y) = TileGap;
  w.game.Board(7, -2) = TileGarbage;
  for (int tick = 1; tick <= 13; ++tick) {
    w.game.SettleTick();
    EXPECT_EQ(w.game.Board(7, -2 + tick), TileGarbage) << "tick " << tick;
    EXPECT_EQ(w.game.Board(7, -2), TileEmpty) << "row -2 takes the empty row -3";
  }
  EXPECT_EQ(w.game.Board(7, 10), TileEmpty);
  EXPECT_EQ(w.game.Board(7, -3), TileEmpty);
  EXPECT_EQ(w.game.State, Settling);
  w.game.SettleTick();
  EXPECT_EQ(w.game.State, Falling) << "a still tick runs the vanish check and the next turn";
}

// A score of -1 marks the opening. Each column holds 14 gaps, rows -2 to 11, and loses one per
// tick. The fifteenth tick finds none, starts the turn and sets the score to 0.
TEST(Settling, AnEmptyOpeningTakesFourteenStillLookingTicksThenTheNextTurn) {
  Well w(6);
  w.game.Score = -1;
  for (int x = w.game.FieldLeft; x <= w.game.FieldRight; ++x)
    for (int y = -2; y <= 11; ++y) w.game.Board(x, y) = TileGap;
  for (int tick = 1; tick <= 14; ++tick) {
    w.game.Timer1_Timer();
    ASSERT_EQ(w.game.State, Settling) << "tick " << tick;
    EXPECT_EQ(w.game.Score, -1);
  }
  EXPECT_EQ(w.Rows(-2), Rows(14, "......"));
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.State, Falling);
  EXPECT_EQ(w.game.Score, 0);
}

// A fill of depth rows leaves 14 - depth gaps under it, and that is also the number of ticks: 3
// rows need 11 ticks, 12 rows need 2.
TEST(Settling, InitialFillsReachTheFloorAfterTheirTicks) {
  const std::pair<int, int> depthsAndTicks[] = {{3, 11}, {6, 8}, {9, 5}, {12, 2}};
  for (auto [depth, ticks] : depthsAndTicks) {
    Well w(6, 99);  // groups never vanish here
    w.game.Score = -1;
    // For depth 3 this puts garbage in rows -2 to 0 and gaps in rows 1 to 11.
    for (int x = w.game.FieldLeft; x <= w.game.FieldRight; ++x)
      for (int y = -2; y <= 11; ++y) w.game.Board(x, y) = y < depth - 2 ? TileGarbage : TileGap;
    for (int tick = 1; tick < ticks; ++tick) w.game.SettleTick();
    EXPECT_EQ(w.game.Board(5, 11), TileGap) << depth << " rows, one tick early";
    w.game.SettleTick();
    EXPECT_EQ(w.game.Board(5, 11), TileGarbage) << depth << " rows";
    // The fill ends up in the lowest rows of the well: depth 3 takes rows 9 to 11, so row 9 holds
    // garbage and row 8 is empty.
    EXPECT_EQ(w.game.Board(10, 12 - depth), TileGarbage) << depth << " rows";
    EXPECT_EQ(w.game.Board(10, 11 - depth), TileEmpty) << depth << " rows";
    // The tick that brings the fill to the floor has moved tiles, so the turn cannot start before
    // the next one.
    EXPECT_EQ(w.game.State, Settling) << depth << " rows";
  }
}

// A blob's code is 16 times its colour plus a mask of the neighbours with the same colour. The
// group size of 99 keeps everything on the board, so the masks can be read after the tick.
TEST(Links, StillTickRecomputesEveryMask) {
  Well w(6, 99);
  w.Fill({"......",
          "*g....",
          "*gg.r.",
          "rgbrrr",
          "bbbyr#"});
  // The wrong masks show that links are worked out from colours alone: whatever a cell held before
  // must not survive the pass.
  w.game.Board(5, 10) = 16 + 15;  // a stale mask pointing everywhere
  w.game.Board(5, 11) = 32 + 8;   // and one pointing at nothing
  w.game.Board(10, 11) = 8;       // a face tile among blobs
  w.game.SettleTick();
  const auto at = [&w](int x, int y) { return w.game.Board(x, y); };
  EXPECT_EQ(at(5, 10), 16) << "red beside garbage and blue links to nothing";
  EXPECT_EQ(at(6, 8), 48 + LinkDown);
  EXPECT_EQ(at(6, 9), 48 + LinkUp + LinkDown + LinkRight);
  EXPECT_EQ(at(7, 9), 48 + LinkLeft);
  EXPECT_EQ(at(6, 10), 48 + LinkUp);
  EXPECT_EQ(at(9, 10), 16 + LinkUp + LinkDown + LinkLeft + LinkRight) << "a blob joined on all four sides";
  EXPECT_EQ(at(9, 11), 16 + LinkUp) << "no link to a face tile";
  EXPECT_EQ(at(5, 11), 32 + LinkRight);
  EXPECT_EQ(at(7, 11), 32 + LinkLeft + LinkUp);
  EXPECT_EQ(at(7, 10), 32 + LinkDown);
  EXPECT_EQ(at(8, 11), 64);
  EXPECT_EQ(at(10, 11), 8) << "face tiles keep their code";
  EXPECT_EQ(at(5, 9), TileGarbage);
  EXPECT_EQ(at(10, 10), 16 + LinkLeft) << "no link to the floor";
}

// The two columns have different colours, so there are no sideways links. The expected 50 is 48 +
// 2 for a link down, and 56 is 48 + 8 for a link up.
TEST(Links, VerticalPairAndHiddenRows) {
  Well w(2, 99);
  w.game.Board(7, 11) = 48;
  w.game.Board(7, 10) = 48;
  for (int y = -2; y <= 11; ++y) w.game.Board(8, y) = 32;
  w.game.SettleTick();
  EXPECT_EQ(w.game.Board(7, 10), 50);
  EXPECT_EQ(w.game.Board(7, 11), 56);
  EXPECT_EQ(w.game.Board(8, -2), 32 + LinkDown) << "row -2 never links upward";
  EXPECT_EQ(w.game.Board(8, -1), 32 + LinkDown + LinkUp);
}

// Movement anywhere in the well puts off the link pass for all columns. Column 7 is at rest, yet
// it keeps its old mask through the first tick because column 8 closes a gap; the second tick is
// still and clears it.
TEST(Links, MasksStayUntouchedWhileAnythingMoves) {
  Well w(2, 99);
  w.game.Board(7, 11) = 16 + LinkRight;  // its partner has gone
  w.game.Board(8, 10) = 32;
  w.game.Board(8, 11) = TileGap;
  w.game.SettleTick();
  EXPECT_EQ(w.game.Board(7, 11), 16 + LinkRight);
  EXPECT_EQ(w.game.Board(8, 11), 32);
  w.game.SettleTick();
  EXPECT_EQ(w.game.Board(7, 11), 16);
}

}  // namespace
}  // namespace koromu::test
