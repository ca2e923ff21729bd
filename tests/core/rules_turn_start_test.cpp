// The start of a turn: clear before game over before garbage; garbage drops; the fall-out.
#include <gtest/gtest.h>

#include <set>

#include "tests/core/rules_well.h"

namespace koromu::test {
namespace {

using Rows = std::vector<std::string>;

// Rotation starts at 2 and must return to 0, which places the child above the pivot in hidden row
// -1. DropCounter starts one below DropWait, here 5 - 1 = 4.
TEST(NextPair, PlacesThePreviewPairAtTheSpawnAndDrawsANewPreview) {
  Well w(6);
  w.game.DropWait = 5;
  w.game.NextPivotColor = 3;
  w.game.NextChildColor = 4;
  w.game.Rotation = 2;
  w.game.Score = 70;
  w.game.HiScore = 90;
  w.game.NextPair();
  EXPECT_EQ(w.game.State, Falling);
  EXPECT_EQ(w.game.PivotX, 7);
  EXPECT_EQ(w.game.PivotY, 0);
  EXPECT_EQ(w.game.ChildX, 7);
  EXPECT_EQ(w.game.ChildY, -1);
  EXPECT_EQ(w.game.Rotation, 0);
  EXPECT_EQ(w.game.DropCounter, 4);
  EXPECT_EQ(w.game.PivotColor, 3);
  EXPECT_EQ(w.game.ChildColor, 4);
  EXPECT_EQ(w.tk.form.LbScore.caption, "70");
  EXPECT_EQ(w.tk.form.LbHiScore.caption, "90");
  // The preview colours come from the generator, pivot first.
  SplitMix64 random;
  // A second generator with the same seed predicts the draws, so an extra draw or a swapped order
  // inside NextPair would fail here. A draw of 0.6 gives 1 + int(2.4) = 3, which keeps colours in
  // 1 to 4.
  random.seed(1);
  EXPECT_EQ(w.game.NextPivotColor, 1 + static_cast<int>(random.next() * 4));
  EXPECT_EQ(w.game.NextChildColor, 1 + static_cast<int>(random.next() * 4));
}

// For clear types 20 and 30 the number in the caption gives way to the remaining count, with あと
// put before it. A caption of another type, such as 11, has no count and must come through
// unchanged.
TEST(NextPair, RemainingCountGoesIntoTheClearLabel) {
  for (int clearType : {20, 30}) {
    Well w(6);
    w.game.ClearType = static_cast<int16_t>(clearType);
    w.game.Remaining = 18;
    w.tk.form.LbClear.caption = "もふを" + std::to_string(clearType) + "個消せ";
    w.game.NextPair();
    EXPECT_EQ(w.tk.form.LbClear.caption, "もふをあと18個消せ") << clearType;
  }
  Well v(6);
  v.game.ClearType = 11;
  v.tk.form.LbClear.caption = "もふをすべて消せ";
  v.game.NextPair();
  EXPECT_EQ(v.tk.form.LbClear.caption, "もふをすべて消せ");
}

// Garbage is due in every case, with the counter already at 10, so the branch that wins shows the
// order of the tests. The order matters because a stage can be cleared by a stack that also covers
// the spawn cell.
TEST(NextPair, ClearComesBeforeGameOverWhichComesBeforeGarbage) {
  struct Case {
    const char* name;
    bool cleared, spawnTaken;
    int stage;
    int16_t state;
    int stageAfter;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"clear beats a taken spawn cell", true, true, 5, StageClear, 6, {}},
      {"clear in original mode", true, false, 0, StageClear, 0, {}},
      {"game over", false, true, 3, GameOver, 3, {"se 4"}},
      {"a pair", false, false, 3, Falling, 3, {}},
  };
  for (const Case& c : cases) {
    Well w(6);
    w.game.GarbageRate = 4;
    w.game.GarbageCounter = 10;  // this turn would drop garbage
    w.game.Cleared = c.cleared;
    w.game.Stage = static_cast<int16_t>(c.stage);
    if (c.spawnTaken) w.game.Board(7, 0) = TileGarbage;
    w.game.NextPair();
    // Falling in the table means that neither a clear nor a game over applies. As the garbage is
    // due, the turn goes to the drop and the state becomes Settling instead.
    if (c.state == Falling) {
      EXPECT_EQ(w.game.State, Settling) << c.name << ": the garbage drop takes the turn";
    } else {
      EXPECT_EQ(w.game.State, c.state) << c.name;
      // The earlier branches must return before the garbage code runs, so the counter stays at 10
      // and row -2 stays empty.
      EXPECT_EQ(w.game.GarbageCounter, 10) << c.name << ": no garbage counted";
      EXPECT_EQ(w.game.Board(5, -2), TileEmpty) << c.name;
    }
    // A clear moves stage 5 on to 6, while stage 0 stays at 0. Without a clear the number does not
    // change.
    EXPECT_EQ(w.game.Stage, c.stageAfter) << c.name;
    EXPECT_EQ(w.TakeOut(), c.out) << c.name;
  }
}

// Only the pivot's cell at column 7, row 0 decides on game over; the child's cell in row -1 is not
// looked at.
TEST(NextPair, ATakenChildCellIsNoGameOver) {
  Well w(6);
  w.game.Board(7, -1) = BlobTile(2);
  w.game.NextPair();
  EXPECT_EQ(w.game.State, Falling);
}

// Turns until the first garbage drop, and the number of garbage blobs it brings.
std::pair<int, int> FirstDrop(int rate) {
  // NextPair is called again without letting a pair land, so the board stays empty and each call
  // counts as one turn. The result is {0, 0} if 30 turns bring no drop.
  Well w(6);
  w.game.GarbageRate = static_cast<int16_t>(rate);
  for (int turn = 1; turn <= 30; ++turn) {
    w.game.NextPair();
    if (w.game.State == Settling) {
      int garbage = 0;
      // Counting over all columns and rows also catches garbage put outside the well, as the total
      // would then be too high.
      for (int x = 0; x < kColumns; ++x)
        for (int y = kTopRow; y <= 11; ++y) garbage += w.game.Board(x, y) == TileGarbage;
      EXPECT_EQ(w.game.GarbageCounter, 0);
      return {turn, garbage};
    }
  }
  return {0, 0};
}

// Rates 1 and 3 drop after ten pairs, 2 and 4 after five, so the drop itself takes turn 11 or 6.
// Rates 1 and 2 bring one blob, 3 and 4 a full row, which is six blobs here, and rate 0 brings
// none.
TEST(Garbage, RatesDropAfterTenOrFivePairs) {
  EXPECT_EQ(FirstDrop(1), std::make_pair(11, 1));
  EXPECT_EQ(FirstDrop(2), std::make_pair(6, 1));
  EXPECT_EQ(FirstDrop(3), std::make_pair(11, 6));
  EXPECT_EQ(FirstDrop(4), std::make_pair(6, 6));
  EXPECT_EQ(FirstDrop(0), std::make_pair(0, 0));
}

// Rate 2 adds 2 per pair. The turn that finds the counter at 10 drops garbage, sets it to 0 and
// adds nothing, so the cycle is five pairs and one drop.
TEST(Garbage, CounterAndTheTurnsBetweenDrops) {
  Well w(6);
  w.game.GarbageRate = 2;
  std::vector<int> counters;
  std::vector<int16_t> states;
  for (int turn = 1; turn <= 12; ++turn) {
    w.game.NextPair();
    counters.push_back(w.game.GarbageCounter);
    states.push_back(w.game.State);
    // Without this the garbage and gaps of turn 6 would still be in the well when turn 7 starts.
    for (int x = 5; x <= 10; ++x)  // as if the pair or the garbage had settled and vanished
      for (int y = -2; y <= 11; ++y) w.game.Board(x, y) = TileEmpty;
  }
  EXPECT_EQ(counters, (std::vector<int>{2, 4, 6, 8, 10, 0, 2, 4, 6, 8, 10, 0}));
  EXPECT_EQ(states[5], Settling);
  EXPECT_EQ(states[11], Settling);
  EXPECT_EQ(states[4], Falling);
}

// A drop turn uses up no pair and draws no colours, so the preview the player has seen is still
// the next pair to come.
TEST(Garbage, PreviewColoursWaitForTheTurnAfterADrop) {
  Well w(6);
  w.game.GarbageRate = 1;
  w.game.GarbageCounter = 10;
  w.game.NextPivotColor = 3;
  w.game.NextChildColor = 4;
  w.game.NextPair();
  ASSERT_EQ(w.game.State, Settling);
  EXPECT_EQ(w.game.NextPivotColor, 3);
  EXPECT_EQ(w.game.NextChildColor, 4);
}

// The fixed seed makes the 200 columns the same on each run. Reaching all six, and no others,
// checks both ends of the random range.
TEST(Garbage, RandomColumnsCoverTheWellAndStayInside) {
  std::set<int> columns;
  Well w(6);
  w.game.Random.seed(99);
  for (int drop = 0; drop < 200; ++drop) {
    // The well is emptied before each drop, so the only garbage found in row -2 is the new one.
    for (int x = 5; x <= 10; ++x)
      for (int y = -2; y <= 11; ++y) w.game.Board(x, y) = TileEmpty;
    w.game.GarbageRate = 1;
    w.game.GarbageCounter = 10;
    w.game.NextPair();
    ASSERT_EQ(w.game.State, Settling);
    for (int x = 0; x < kColumns; ++x)
      if (w.game.Board(x, -2) == TileGarbage) {
        columns.insert(x);
        for (int y = -1; y <= 11; ++y) EXPECT_EQ(w.game.Board(x, y), TileGap);
      }
  }
  EXPECT_EQ(columns, (std::set<int>{5, 6, 7, 8, 9, 10}));
}

// The four columns cover the cases: column 6 is full up to row -2, column 8 up to row -1, column 7
// holds one blob and column 9 nothing. Gaps go only into the empty cells under the new garbage,
// which is what makes it fall.
TEST(Garbage, FullRowOverStacksOfEveryHeight) {
  Well w(4);  // columns 6..9
  for (int y = -1; y <= 11; ++y) w.game.Board(6, y) = BlobTile(1 + (y & 1));  // filled to row -1
  w.game.Board(6, -2) = BlobTile(3);                                           // and row -2 taken
  for (int y = -1; y <= 11; ++y) w.game.Board(8, y) = TileGarbage;
  w.game.Board(7, 11) = BlobTile(2);
  w.game.GarbageRate = 3;
  w.game.GarbageCounter = 10;
  w.game.NextPair();
  ASSERT_EQ(w.game.State, Settling);
  EXPECT_EQ(w.Rows(-2)[0], "****") << "row -2 becomes garbage whatever it held";
  // The blob is the one placed above: -1 & 1 is 1, so row -1 got colour 1 + 1 = 2.
  EXPECT_EQ(w.game.Board(6, -1), BlobTile(2)) << "no gaps under a column full to row -1";
  EXPECT_EQ(w.game.Board(8, -1), TileGarbage);
  for (int y = -1; y <= 10; ++y) EXPECT_EQ(w.game.Board(7, y), TileGap) << y;
  for (int y = -1; y <= 11; ++y) EXPECT_EQ(w.game.Board(9, y), TileGap) << y;
  // The garbage of the empty column reaches row 11 after 13 ticks of Settling.
  for (int tick = 0; tick < 12; ++tick) w.game.SettleTick();
  EXPECT_EQ(w.game.Board(9, 11), TileGap);
  w.game.SettleTick();
  EXPECT_EQ(w.game.Board(9, 11), TileGarbage);
  // Column 7 had 12 gaps, rows -1 to 10, so its garbage landed on the blob one tick earlier and
  // has stayed there.
  EXPECT_EQ(w.game.Board(7, 10), TileGarbage);
}

// Each column's unbroken run, counted up from the floor tile in row 12, sinks one row per tick and
// leaves at the bottom. Column 6 has three blobs and its floor, so four ticks move something, and
// the fifth finds nothing and sets StateTimer to 1.
TEST(GameOver, StackFallsOutInAsManyTicksAsTheTallestRun) {
  Well w(4);  // columns 6..9
  w.Fill({"r...",
          "rb..",
          "rbg."});
  // Empty rows 0 to 9 separate these two blobs from the run below, and a run ends at its first
  // empty cell.
  w.game.Board(7, -1) = BlobTile(1);  // unconnected to its column's run: stays behind
  w.game.Board(7, -2) = BlobTile(1);
  w.game.State = GameOver;
  w.game.StateTimer = 0;
  int ticks = 0;
  // The limit of 50 ends the test with a wrong count instead of a hang if StateTimer is never set.
  while (w.game.StateTimer == 0 && ticks < 50) {
    w.game.Timer1_Timer();
    ++ticks;
    if (ticks == 1) {
      EXPECT_EQ(w.game.Board(9, 12), TileEmpty) << "an empty column loses its floor at once";
      // The lowest blob has taken the floor's place in row 12, and the cell the run's top left in
      // row 9 is empty.
      EXPECT_EQ(w.game.Board(6, 12), BlobTile(1));
      EXPECT_EQ(w.game.Board(6, 9), TileEmpty);
      EXPECT_EQ(w.game.Board(5, 12), 3) << "walls stay";
    }
  }
  EXPECT_EQ(ticks, 4 + 1) << "three blobs and the floor, then the still tick";
  for (int x = 6; x <= 9; ++x)
    for (int y = 0; y <= 12; ++y) EXPECT_EQ(w.game.Board(x, y), TileEmpty) << x << "," << y;
  EXPECT_EQ(w.game.Board(7, -2), BlobTile(1));
  EXPECT_EQ(w.game.Board(5, 12), 3);
  const auto board = w.Rows(-3);
  w.game.Timer1_Timer();
  EXPECT_EQ(w.Rows(-3), board) << "later ticks change nothing";
  EXPECT_EQ(w.game.StateTimer, 1);
}

// The run is 14 tiles, rows -2 to 11, plus the floor, so 15 ticks move it and one more finds
// nothing. Row -2 has to be filled from the empty row -3, or the column would never run dry.
TEST(GameOver, AFullColumnFallsOutWithItsHiddenRows) {
  Well w(2);
  for (int y = -2; y <= 11; ++y) w.game.Board(7, y) = TileGarbage;
  w.game.State = GameOver;
  w.game.StateTimer = 0;
  int ticks = 0;
  while (w.game.StateTimer == 0 && ticks < 50) {
    w.game.GameOverTick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 15 + 1);
  for (int y = kTopRow; y <= 12; ++y) EXPECT_EQ(w.game.Board(7, y), TileEmpty) << y;
}

}  // namespace
}  // namespace koromu::test
