// The falling pair: drop timing, landing, moves, rotations and the pair keys.
#include <gtest/gtest.h>

#include "tests/core/rules_well.h"

namespace koromu::test {
namespace {

using Rows = std::vector<std::string>;

// A new pair steps at once and then on every twentieth tick, so here on ticks 1 and 21.
TEST(FallTiming, FirstStepOnTheFirstTickThenEveryDropWaitTicks) {
  Well w(6);
  w.game.DropWait = 20;
  w.game.NextPair();
  ASSERT_EQ(w.game.State, Falling);
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.PivotY, 1);
  EXPECT_EQ(w.game.ChildY, 0);
  // These are ticks 2 to 20, one short of the next step.
  for (int i = 0; i < 19; ++i) w.game.Timer1_Timer();
  EXPECT_EQ(w.game.PivotY, 1) << "no step before DropWait ticks have passed";
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.PivotY, 2);
}

TEST(FallTiming, FastDropFallsEveryTickAndStaysFast) {
  Well w(6);
  w.Pair(7, 3, 0, 1, 2);
  // With the counter at 0 the next ordinary step would be far off, so the falls below can only
  // come from the fast drop.
  w.game.DropCounter = 0;
  w.game.FallingKeyDown(VK_DOWN);
  // -1 in DropCounter stands for the fast drop, in place of a count of ticks.
  EXPECT_EQ(w.game.DropCounter, -1);
  EXPECT_EQ(w.game.PivotY, 3) << "Down itself does not move the pair";
  // A second Down must leave the fast drop on, not switch it off.
  w.game.FallingKeyDown(VK_DOWN);
  for (int y = 4; y <= 11; ++y) {
    w.game.Timer1_Timer();
    EXPECT_EQ(w.game.PivotY, y);
  }
  // Row 11 is the floor. Reaching it is not yet landing, even in a fast drop.
  EXPECT_EQ(w.game.State, Falling);
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.State, Settling) << "lands on the next tick";
}

// Reaching the stack and landing are separate steps, which gives the player DropWait ticks to
// slide the pair away.
TEST(FallTiming, ArrivingOnTheStackLandsOnlyAtTheNextStep) {
  Well w(6);
  w.game.DropWait = 3;
  w.Fill({"bbbbbb"});
  w.Pair(7, 9, 0, 1, 2);
  // One short of DropWait, so the next tick steps the pair from row 9 to row 10, right above the
  // blues in row 11.
  w.game.DropCounter = 2;
  w.game.Timer1_Timer();
  ASSERT_EQ(w.game.PivotY, 10);
  w.game.Timer1_Timer();
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.State, Falling) << "still steerable until the next step";
  // Slid over a hole, the pair falls on.
  w.game.Board(8, 11) = TileEmpty;
  w.game.FallingKeyDown(VK_RIGHT);
  ASSERT_EQ(w.game.PivotX, 8);
  // This is the third tick since the last step, so the pair steps again, now into the hole at (8,
  // 11).
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.State, Falling);
  EXPECT_EQ(w.game.PivotY, 11);
}

TEST(Landing, ChildAboveRestsOnThePivotWhichJoinsItsNeighbours) {
  Well w(6);
  // Round the pivot's landing cell (7, 9): red right and below, blue left.
  w.Fill({".b.r..",
          "..rr..",
          "..gg.."});
  // Fill places blobs without links, so the link is set by hand to show that landing adds to a
  // neighbour's links and does not replace them.
  w.game.Board(8, 9) = 16 + LinkDown;  // the right red, already joined downwards
  w.Pair(7, 9, 0, 1, 3);
  w.game.DropCounter = 19;
  w.game.Timer1_Timer();
  ASSERT_EQ(w.game.State, Settling);
  // A blob's tile is 16 times its colour plus its link flags, so red, colour 1, starts from 16.
  // Links run both ways: what the pivot gains to the right, its neighbour gains to the left.
  EXPECT_EQ(w.game.Board(7, 9), 16 + LinkRight + LinkDown) << "the red pivot, not joined to the blue";
  EXPECT_EQ(w.game.Board(8, 9), 16 + LinkDown + LinkLeft) << "the right neighbour gains its bridge back";
  EXPECT_EQ(w.game.Board(7, 10), 16 + LinkUp) << "the blob below gains its upward bridge";
  EXPECT_EQ(w.game.Board(8, 10), 16) << "not a neighbour of the pivot";
  EXPECT_EQ(w.game.Board(6, 9), BlobTile(2));
  EXPECT_EQ(w.game.Board(7, 8), BlobTile(3)) << "the child sits unjoined on the pivot";
  EXPECT_EQ(w.game.Board(7, 7), TileEmpty) << "no gaps above";
  EXPECT_EQ(w.TakeOut(), (std::vector<std::string>{"se 2"}));
}

// Joining and gaps are worked out from the supported blob, so the roles swap when only the child
// has something under it.
TEST(Landing, OnlyTheChildSupportedSwapsAndTheNewPivotIsNotJoinedToTheOtherBlob) {
  Well w(6);
  w.Fill({"....r.",
          "rr.rr."});
  w.game.Board(8, 11) = 16 + LinkRight;
  w.Pair(7, 10, 1, 1, 1);  // both red: pivot over the hole at (7, 11), child over the red at (8, 11)
  w.game.DropCounter = 19;
  w.game.Timer1_Timer();
  ASSERT_EQ(w.game.State, Settling);
  EXPECT_EQ(w.game.PivotX, 8) << "only the child was supported, so the roles swapped";
  EXPECT_EQ(w.game.ChildX, 7);
  // The other red at (7, 10) is of the same colour and right beside it, but it hangs over a hole
  // and is about to fall, so a link to it would be wrong at once.
  EXPECT_EQ(w.game.Board(8, 10), 16 + LinkRight + LinkDown) << "no bridge to the other blob of the pair";
  EXPECT_EQ(w.game.Board(9, 10), 16 + LinkLeft);
  EXPECT_EQ(w.game.Board(8, 11), 16 + LinkRight + LinkUp);
  EXPECT_EQ(w.game.Board(7, 10), 16) << "the other blob is written unjoined";
  EXPECT_EQ(w.game.Board(7, 11), TileGap) << "with a gap under it";
  EXPECT_EQ(w.game.Board(6, 11), 16) << "diagonal neighbours are left alone";
}

TEST(Landing, SideBySideOverUnevenGroundLeavesGapsUnderTheHangingBlob) {
  Well w(6);
  w.Fill({"..g...",
          "..g...",
          "..g...",
          "..g..."});
  w.Pair(7, 7, 1, 3, 2);  // green pivot on the green column, blue child over an empty column
  w.game.DropCounter = 19;
  w.game.Timer1_Timer();
  ASSERT_EQ(w.game.State, Settling);
  EXPECT_EQ(w.game.Board(7, 7), 48 + LinkDown);
  EXPECT_EQ(w.game.Board(7, 8), 48 + LinkUp);
  // The rows are read from row 7 down. The four gaps under the blue, shown as underscores, mark
  // the cells it will fall through.
  EXPECT_EQ(w.Rows(7), (Rows{"..gb..", "..g_..", "..g_..", "..g_..", "..g_.."}));
  // Settling drops the child one row per tick.
  for (int i = 1; i <= 4; ++i) {
    w.game.Timer1_Timer();
    EXPECT_EQ(LetterOf(w.game.Board(8, 7 + i)), 'b') << "tick " << i;
  }
}

// With the child below, the pivot cannot be the one that rests, so positions and colours are both
// exchanged: the yellow becomes the pivot at row 10 and the blue the child at row 9.
TEST(Landing, ChildBelowSwapsRolesAndTheLowerBlobJoins) {
  Well w(6);
  w.Fill({"......",
          ".yy..."});
  w.Pair(7, 9, 2, 2, 4);  // blue pivot above a yellow child, both over the yellow at (7, 11)
  w.game.DropCounter = 19;
  w.game.Timer1_Timer();
  ASSERT_EQ(w.game.State, Settling);
  EXPECT_EQ(w.game.PivotY, 10);
  EXPECT_EQ(w.game.PivotColor, 4);
  EXPECT_EQ(w.game.ChildColor, 2);
  EXPECT_EQ(w.game.Board(7, 10), 64 + LinkDown);
  EXPECT_EQ(w.game.Board(7, 11), 64 + LinkUp);
  EXPECT_EQ(w.game.Board(6, 11), 64) << "diagonal to the resting blob";
  EXPECT_EQ(w.game.Board(7, 9), BlobTile(2));
}

TEST(Landing, AtTheSpawnCellWritesTheChildIntoTheHiddenRow) {
  Well w(6);
  // The garbage fills the column from just below the spawn cell, so the first tick finds no room
  // and lands the pair where it appeared.
  for (int y = 1; y <= 11; ++y) w.game.Board(7, y) = TileGarbage;
  w.game.NextPair();
  w.game.Timer1_Timer();
  // The pivot rests in row 0 and the child above it in row -1, so the board has to accept that
  // row.
  EXPECT_EQ(w.game.Board(7, 0), BlobTile(1));
  EXPECT_EQ(w.game.Board(7, -1), BlobTile(2));
}

// A gap blocks a move just as a blob does, but the pair's own cells do not: in rotation 1 the
// pivot moves right into the cell its child is leaving.
TEST(Moves, SideMovesNeedBothTargetCellsEmpty) {
  struct Case {
    const char* name;
    int rotation;
    int16_t key;
    int blockX, blockY;  // a gap put in the way, or x -1 for none
    int expectedX;
  };
  const Case cases[] = {
      {"free left", 0, VK_LEFT, -1, 0, 6},
      {"free right", 0, VK_RIGHT, -1, 0, 8},
      {"child blocked", 0, VK_LEFT, 6, 4, 7},
      {"pivot blocked by a gap", 0, VK_RIGHT, 8, 5, 7},
      {"own child is no obstacle", 1, VK_RIGHT, -1, 0, 8},
  };
  for (const Case& c : cases) {
    Well w(6);
    w.Pair(7, 5, c.rotation, 1, 2);
    if (c.blockX >= 0) w.game.Board(c.blockX, c.blockY) = TileGap;
    w.game.FallingKeyDown(c.key);
    EXPECT_EQ(w.game.PivotX, c.expectedX) << c.name;
    // The child must move along with the pivot. Only rotations 0 and 1 occur here, so its offset
    // is 1 or 0.
    EXPECT_EQ(w.game.ChildX - w.game.PivotX, c.rotation == 1 ? 1 : 0) << c.name;
    EXPECT_TRUE(w.TakeOut().empty()) << c.name << ": moves make no sound";
  }
  Well w(6);
  w.Pair(5, 5, 0, 1, 2);
  w.game.FallingKeyDown(VK_LEFT);
  EXPECT_EQ(w.game.PivotX, 5) << "the wall stops the pair";
}

TEST(Rotation, BothDirectionsWalkRoundThePivot) {
  Well w(6);
  w.Pair(7, 5, 0, 1, 2);
  // Rotation 0 has the child above the pivot, 1 to the right, 2 below and 3 to the left.
  const int clockwise[] = {1, 2, 3, 0};
  for (int r : clockwise) {
    w.game.FallingKeyDown(VK_X);
    EXPECT_EQ(w.game.Rotation, r);
    // The comparisons count as 1 or 0, so r = 1 gives column 8, r = 3 gives column 6, and the
    // others stay at 7.
    EXPECT_EQ(w.game.ChildX, 7 + (r == 1) - (r == 3));
    EXPECT_EQ(w.game.ChildY, 5 + (r == 2) - (r == 0));
  }
  const int counter[] = {3, 2, 1, 0};
  for (int r : counter) {
    w.game.FallingKeyDown(VK_SPACE);
    EXPECT_EQ(w.game.Rotation, r);
    EXPECT_EQ(w.game.ChildX, 7 + (r == 1) - (r == 3));
  }
  w.game.FallingKeyDown(VK_UP);
  EXPECT_EQ(w.game.Rotation, 1);
  w.game.FallingKeyDown(VK_Z);
  EXPECT_EQ(w.game.Rotation, 0);
  // Four turns each way and the two last keys make ten turns, each with one sound.
  EXPECT_EQ(w.TakeOut(), std::vector<std::string>(10, "se 1"));
}

TEST(Rotation, WallKicksPushOneColumnAwayFromTheObstacle) {
  {
    Well w(6);  // columns 5..10
    // The pivot stands in the last column, so a child on its right would be in the wall. The pivot
    // moves to 9 and the child takes column 10.
    w.Pair(10, 5, 0, 1, 2);
    w.game.FallingKeyDown(VK_X);
    EXPECT_EQ(w.game.Rotation, 1);
    EXPECT_EQ(w.game.PivotX, 9);
    EXPECT_EQ(w.game.ChildX, 10);
    EXPECT_EQ(w.game.ChildY, 5);
  }
  {
    Well w(6);
    // The mirror case at the left wall: the pivot moves from 5 to 6 and the child takes 5.
    w.Pair(5, 5, 0, 1, 2);
    w.game.FallingKeyDown(VK_Z);
    EXPECT_EQ(w.game.Rotation, 3);
    EXPECT_EQ(w.game.PivotX, 6);
    EXPECT_EQ(w.game.ChildX, 5);
    EXPECT_EQ(w.game.ChildY, 5);
  }
}

// A turn is refused when the push has no room either, and pushes go only sideways: a child blocked
// above or below the pivot is not helped by a push.
TEST(Rotation, RefusedRotationStillPlaysTheSound) {
  struct Case {
    const char* name;
    int width, x, rotation;
    int16_t key;
    std::vector<std::pair<int, int>> blocked;
  };
  const Case cases[] = {
      {"both sides blocked", 6, 10, 0, VK_X, {{9, 5}}},
      {"well one column wide, clockwise", 1, 7, 0, VK_X, {}},
      {"well one column wide, counter-clockwise", 1, 7, 0, VK_Z, {}},
      {"no push upward under a resting pair", 6, 7, 1, VK_X, {{7, 6}}},
      {"no push down", 6, 7, 3, VK_X, {{7, 4}}},
  };
  for (const Case& c : cases) {
    Well w(c.width);
    w.Pair(c.x, 5, c.rotation, 1, 2);
    for (auto [bx, by] : c.blocked) w.game.Board(bx, by) = TileGarbage;
    // Copied before the key, so that the checks show nothing moved, not even halfway.
    const int16_t pivotX = w.game.PivotX, childX = w.game.ChildX, childY = w.game.ChildY;
    w.game.FallingKeyDown(c.key);
    EXPECT_EQ(w.game.Rotation, c.rotation) << c.name;
    EXPECT_EQ(w.game.PivotX, pivotX) << c.name;
    EXPECT_EQ(w.game.ChildX, childX) << c.name;
    EXPECT_EQ(w.game.ChildY, childY) << c.name;
    EXPECT_EQ(w.TakeOut(), (std::vector<std::string>{"se 1"})) << c.name;
  }
}

TEST(PairKeys, PreviewToggleAndPause) {
  Well w(6);
  w.Pair(7, 5, 0, 1, 2);
  // The preview starts out shown, so the first key hides it and the second brings it back.
  w.game.FallingKeyDown(VK_SHIFT);
  EXPECT_FALSE(w.game.ShowNext);
  w.game.FallingKeyDown(VK_N);
  EXPECT_TRUE(w.game.ShowNext);
  EXPECT_EQ(w.game.PivotX, 7);
  EXPECT_EQ(w.game.Rotation, 0);

  w.game.Paused = true;
  // The list needs one element type for the loop to compile, hence the int16_t around the 0. Key 0
  // stands for a key that means nothing to the game.
  for (int16_t key : {VK_LEFT, VK_RIGHT, VK_UP, VK_X, VK_Z, VK_SPACE, VK_DOWN, VK_N, int16_t{0}})
    w.game.FallingKeyDown(key);
  EXPECT_EQ(w.game.PivotX, 7);
  EXPECT_EQ(w.game.PivotY, 5);
  EXPECT_EQ(w.game.Rotation, 0);
  // Down would have set this to -1, so 19 shows that the pause held it back too.
  EXPECT_EQ(w.game.DropCounter, 19);
  EXPECT_TRUE(w.game.ShowNext);
  EXPECT_TRUE(w.TakeOut().empty()) << "paused keys make no sound";
  w.game.Timer1_Timer();
  // At 19 a counted tick would have stepped the pair, so the pause must stop the count itself and
  // not only the fall.
  EXPECT_EQ(w.game.DropCounter, 19) << "the paused tick does not count";
}

}  // namespace
}  // namespace koromu::test
