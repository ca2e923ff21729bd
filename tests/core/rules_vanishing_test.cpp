// Vanishing: the group search, garbage, scoring, chains, clear conditions and the blink.
#include <gtest/gtest.h>

#include <limits>

#include "game/key_codes.h"
#include "tests/core/rules_well.h"

namespace koromu::test {
namespace {

using Rows = std::vector<std::string>;

// Red and green groups vanish with the garbage touching them; blue (3) and yellow stay.
const Rows kMixedBoard = {"*.r...",
                          "*ry.bb",
                          "rr*ggb",
                          "r*ggg*"};

// Mark tells three outcomes apart: 0 for a cell the search left alone, 1 for a blob searched but
// staying, 2 for a cell that vanishes. Garbage gets its 2 from a vanishing blob beside it and does
// not pass it on.
TEST(GroupSearch, MarksGroupsAndTheGarbageTouchingThem) {
  Well w(6);  // columns 5..10
  w.Fill(kMixedBoard);
  w.game.CheckVanish();
  ASSERT_EQ(w.game.State, Vanishing);
  // '+' vanishing (Mark 2), rows 8..11.
  const Rows vanishing = {"......",
                          "++....",
                          "+++++.",
                          "++++++"};
  const auto mark = [&w](int x, int y) { return w.game.Mark(x, y); };
  for (int y = 8; y <= 11; ++y)
    for (int x = 5; x <= 10; ++x) {
      // Turns board coordinates into indexes of the picture: row 8 and column 5 are its top left
      // corner.
      const char want = vanishing[y - 8][x - 5];
      if (want == '+') EXPECT_EQ(mark(x, y), 2) << x << "," << y;
      else EXPECT_NE(mark(x, y), 2) << x << "," << y;
    }
  // Its only filled neighbour is the garbage at (5, 9), which goes because of the reds at (6, 9)
  // and (5, 10).
  EXPECT_EQ(mark(5, 8), 0) << "garbage touching only vanishing garbage stays";
  EXPECT_NE(mark(7, 8), 2) << "a red diagonal to the group is not part of it";
  EXPECT_EQ(mark(9, 9), 1) << "the blue group of three is searched once and stays";
  EXPECT_EQ(mark(10, 10), 1);
  EXPECT_EQ(w.game.DropCounter, 10);
  EXPECT_EQ(w.TakeOut(), (std::vector<std::string>{"se 3"}));
  EXPECT_EQ(w.game.Score, (9 - 4 + 1) * 10) << "four red and five green blobs, garbage not counted";
  EXPECT_EQ(w.game.Chain, 1);
  EXPECT_EQ(w.tk.form.LbScore.caption, "60");
  EXPECT_EQ(w.game.HiScore, 60);
  EXPECT_EQ(w.tk.form.LbHiScore.caption, "60");
}

TEST(GroupSearch, SearchesStopAtTheTopOfEachStackAndIncludeHiddenRows) {
  Well w(2, 4);  // columns 7..8
  // Column 7 holds eleven blobs of colour 1 in rows -2 to 8 on top of three of colour 3. The
  // single blob at (8, 11) touches only colour 3, so it joins no group and the score counts 11
  // blobs: (11 - 4 + 1) * 10 = 80.
  for (int y = -2; y <= 11; ++y) w.game.Board(7, y) = BlobTile(y >= 9 ? 3 : 1);
  w.game.Board(8, 11) = BlobTile(1);
  w.game.CheckVanish();
  ASSERT_EQ(w.game.State, Vanishing);
  EXPECT_EQ(w.game.Mark(7, -2), 2) << "blobs in the hidden rows vanish like any other";
  EXPECT_EQ(w.game.Mark(7, 9), 1) << "three greens stay";
  EXPECT_EQ(w.game.Score, (11 - 4 + 1) * 10);
}

TEST(GroupSearch, AGroupFillingTheWidestWellFitsTheSearch) {
  Well w(14, 4, 1);
  // The largest group possible here, 14 columns by 14 rows with the hidden ones, or 196 blobs. A
  // search with less room than that would leave cells unmarked or score too little.
  for (int x = 1; x <= 14; ++x)
    for (int y = -2; y <= 11; ++y) w.game.Board(x, y) = BlobTile(1);
  w.game.CheckVanish();
  ASSERT_EQ(w.game.State, Vanishing);
  EXPECT_EQ(w.game.Score, (196 - 4 + 1) * 10);
  for (int x = 1; x <= 14; ++x) EXPECT_EQ(w.game.Mark(x, -2), 2);
}

// In these cases a step gives 10 points for each blob from the linkCount-th on, plus 100 *
// (2^chain - 1), with the chain as it stood before the step. Two groups of four at once are
// counted together: (8 - 4 + 1) * 10 = 50, not 10 for each group.
TEST(Scoring, PointsPerChainStepAndExtraBlobs) {
  struct Case {
    int chain, linkCount;
    Rows board;
    int points;
  };
  const Rows four = {"r.", "r.", "r.", "r."};
  const Case cases[] = {
      {0, 4, four, 10},
      {1, 4, four, 110},
      {2, 4, four, 310},
      {3, 4, four, 710},
      {4, 4, four, 1510},
      {0, 4, {"rb", "rb", "rb", "rb"}, 50},  // two groups of four in one step
      {0, 4, {"r.", "r.", "rr", "r."}, 20},  // one extra blob
      {1, 2, {"..", "gg"}, 110},
      {0, 1, {"..", "r."}, 10},
  };
  for (const Case& c : cases) {
    Well w(2, c.linkCount);
    w.Fill(c.board);
    // A starting score other than zero shows that the points are added and do not replace it.
    w.game.Score = 1000;
    w.game.Chain = static_cast<int16_t>(c.chain);
    w.game.CheckVanish();
    EXPECT_EQ(w.game.Score, 1000 + c.points) << "chain " << c.chain << ", " << c.board.size() << " rows";
    EXPECT_EQ(w.game.Chain, c.chain + 1);
    EXPECT_EQ(w.tk.form.LbScore.caption, std::to_string(1000 + c.points));
  }
}

TEST(Scoring, HiScoreFollowsOnlyAHigherScore) {
  Well w(2);
  w.Fill({"r.", "r.", "r.", "r."});
  w.game.HiScore = 10;
  // A caption the game would never write, so that any write to the label shows up, even one of the
  // same number.
  w.tk.form.LbHiScore.caption = "old";
  w.game.CheckVanish();
  EXPECT_EQ(w.game.Score, 10);
  EXPECT_EQ(w.tk.form.LbHiScore.caption, "old") << "an equal score leaves the best alone";
  Well v(2);
  v.Fill({"r.", "r.", "r.", "r."});
  v.game.Score = 5;
  v.game.HiScore = 10;
  v.game.CheckVanish();
  EXPECT_EQ(v.game.HiScore, 15);
  EXPECT_EQ(v.tk.form.LbHiScore.caption, "15");
}

TEST(Scoring, AScoreBeyondThe32BitRangeStaysAtItsLargestValue) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The first two pairs overflow in the sum, the last two in the chain bonus itself. 2^40 still
  // fits a 64-bit integer or a double, but 2^32000 fits neither, so the bonus must be limited
  // before it is worked out in full.
  const std::pair<int32_t, int16_t> cases[] = {{kMax - 5, 0}, {kMax, 0}, {0, 40}, {1000, 32000}};
  for (auto [score, chain] : cases) {
    Well w(2);
    w.Fill({"r.", "r.", "r.", "r."});
    w.game.Score = score;
    w.game.Chain = chain;
    w.game.CheckVanish();
    EXPECT_EQ(w.game.Score, kMax) << score << " at chain " << chain;
    EXPECT_EQ(w.tk.form.LbScore.caption, "2147483647");
  }
  Well w(2);
  w.Fill({"r.", "r.", "r.", "r."});
  // A plain vanish adds 10, so this sum reaches the limit without passing it.
  w.game.Score = kMax - 10;
  w.game.CheckVanish();
  EXPECT_EQ(w.game.Score, kMax) << "a sum landing exactly on the largest value";
}

TEST(Scoring, RemainingCountsDownToZeroAndClears) {
  struct Case {
    int clearType, remaining;
    int expectedRemaining;
    bool cleared;
  };
  // Types 20 and 30 take the five vanished blobs off Remaining, stopping at zero: 2 becomes 0, not
  // -3, and 9 becomes 4. Types 19, 12 and -1 leave both Remaining and Cleared alone.
  const Case cases[] = {{30, 2, 0, true},  {30, 5, 0, true},   {30, 9, 4, false}, {20, 5, 0, true},
                        {20, 9, 4, false}, {19, 9, 9, false}, {12, 9, 9, false}, {-1, 9, 9, false}};
  for (const Case& c : cases) {
    Well w(2);
    w.Fill({"r.", "r.", "rr", "r."});  // five blobs
    w.game.ClearType = static_cast<int16_t>(c.clearType);
    w.game.Remaining = static_cast<int16_t>(c.remaining);
    w.game.CheckVanish();
    EXPECT_EQ(w.game.Remaining, c.expectedRemaining) << c.clearType << "/" << c.remaining;
    EXPECT_EQ(w.game.Cleared, c.cleared) << c.clearType << "/" << c.remaining;
  }
}

// Three chain steps with pairs: red, then blue, then green.
const Rows kThreeChain = {".g.",
                          ".b.",
                          ".r.",
                          "grb"};

struct ChainRun {
  std::vector<int32_t> scoreAtEachStep;
  int ticks = 0;
};

// Runs timer ticks from Settling until the game leaves both Settling and Vanishing, so the caller
// finds it in whatever state ended the turn.
ChainRun PlayOut(Well& w) {
  ChainRun run;
  w.game.State = Settling;
  while (w.game.State == Settling || w.game.State == Vanishing) {
    // The state changes inside the tick, so a new chain step shows only by comparing before and
    // after. Its points are already in Score when Vanishing begins.
    const int16_t before = w.game.State;
    w.game.Timer1_Timer();
    if (before == Settling && w.game.State == Vanishing) run.scoreAtEachStep.push_back(w.game.Score);
    // Keeps a turn that never ends from hanging the test; the caller's checks on state and ticks
    // then fail.
    if (++run.ticks > 500) break;
  }
  return run;
}

// The red pair stands in the middle column; once it is gone, blue drops two rows beside the blue
// on the right, and then green drops one row beside the green on the left. The points are 10, 110
// and 310, which add up to 10, 120 and 430.
TEST(Chains, ThreeStepsScoreTenThenHundredTenThenThreeHundredTen) {
  Well w(3, 2);
  w.Fill(kThreeChain);
  const ChainRun run = PlayOut(w);
  EXPECT_EQ(run.scoreAtEachStep, (std::vector<int32_t>{10, 120, 430}));
  EXPECT_EQ(w.game.State, Falling);
  EXPECT_EQ(w.game.Chain, 0) << "the chain ends with the turn";
  EXPECT_EQ(w.Rows(8), Rows(4, "..."));
  // Each step: the still tick, ten blink ticks, then one fall tick per row the blobs drop.
  EXPECT_EQ(run.ticks, (1 + 10 + 2) + (1 + 10 + 1) + (1 + 10 + 1) + 1);
}

TEST(Chains, ChainGoalMetMidChainPlaysTheChainOutThenClears) {
  Well w(3, 2);
  w.Fill(kThreeChain);
  // Meeting the goal does not cut the turn short: the stage clears only once the board has settled
  // with nothing more to vanish.
  w.game.ClearType = 2;
  w.game.Stage = 5;
  const ChainRun run = PlayOut(w);
  ASSERT_FALSE(run.scoreAtEachStep.empty());
  EXPECT_EQ(run.scoreAtEachStep.back(), 430) << "the third step still scores";
  EXPECT_EQ(w.game.State, StageClear);
  EXPECT_EQ(w.game.Stage, 6);
}

TEST(Chains, NothingCountsWhileTheStageOpens) {
  Well w(3, 2);
  w.Fill(kThreeChain);
  // A score of -1 marks the opening. It holds through all three steps and becomes 0 when the first
  // pair starts to fall, so the opening earns no points.
  w.game.Score = -1;
  w.game.ClearType = 11;  // the well ends empty, but the opening tests no clear condition
  w.game.Remaining = 7;
  w.tk.form.LbScore.caption = "0";
  const ChainRun run = PlayOut(w);
  EXPECT_EQ(run.scoreAtEachStep, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(w.game.State, Falling);
  EXPECT_EQ(w.game.Score, 0);
  EXPECT_EQ(w.game.HiScore, 0);
  EXPECT_EQ(w.game.Remaining, 7);
  EXPECT_FALSE(w.game.Cleared);
  EXPECT_EQ(w.tk.form.LbScore.caption, "0");
  const auto out = w.TakeOut();
  EXPECT_EQ(std::count(out.begin(), out.end(), "se 3"), 3) << "the vanish sound still plays";
}

TEST(Chains, ChainCounterStaysAtZeroWhileTheStageOpens) {
  Well w(2);
  w.Fill({"r.", "r.", "r.", "r."});
  w.game.Score = -1;
  w.game.CheckVanish();
  EXPECT_EQ(w.game.Chain, 0);
  // The blink is started all the same; only the counting is left out.
  EXPECT_EQ(w.game.DropCounter, 10);
}

TEST(ClearTests, BoardBasedConditionsAfterANonVanishingCheck) {
  struct Case {
    const char* name;
    int clearType;
    Rows board;
    std::vector<std::pair<int, int>> hiddenGarbage;  // column, row
    bool cleared;
  };
  const Case cases[] = {
      {"all blobs gone", 11, {"..", ".."}, {}, true},
      {"a blob left", 11, {"..", ".r"}, {}, false},
      {"garbage left counts for clear-all", 11, {"..", "*."}, {}, false},
      {"all garbage gone", 10, {"rb", "br"}, {}, true},
      {"garbage left", 10, {"*.", "rb"}, {}, false},
      {"garbage only in hidden rows", 10, {"..", "rb"}, {{7, -1}}, true},
      {"garbage in the top row on screen", 10, {"..", "rb"}, {{8, 0}}, false},
      {"no condition from 12", 12, {"..", ".."}, {}, false},
  };
  for (const Case& c : cases) {
    Well w(2);
    w.Fill(c.board);
    // Puts the garbage on a full stack, as nothing hangs in the air on a settled board. The stack
    // alternates colours 1 and 2 by row, so no group forms and the check reaches the clear test.
    for (auto [x, y] : c.hiddenGarbage)
      for (int r = y; r <= 11; ++r) w.game.Board(x, r) = r == y ? TileGarbage : BlobTile(1 + (r & 1));
    w.game.ClearType = static_cast<int16_t>(c.clearType);
    // Set so that the reset to 0 can be seen when nothing vanishes.
    w.game.Chain = 3;
    w.game.CheckVanish();
    EXPECT_EQ(w.game.Cleared, c.cleared) << c.name;
    EXPECT_EQ(w.game.Chain, 0) << c.name;
    EXPECT_EQ(w.game.State, c.cleared ? StageClear : Falling) << c.name;
  }
}

TEST(Blink, TenTicksThenTheMarkedCellsBecomeGaps) {
  Well w(6);
  w.Fill(kMixedBoard);
  w.game.CheckVanish();
  ASSERT_EQ(w.game.State, Vanishing);
  const Rows before = w.Rows(8);
  // Nine of the ten ticks only count down. The board changes on the tenth, so the marked cells
  // keep their tiles throughout the blink.
  for (int tick = 1; tick <= 9; ++tick) {
    w.game.Timer1_Timer();
    EXPECT_EQ(w.game.DropCounter, 10 - tick);
    EXPECT_EQ(w.Rows(8), before) << "the blink leaves the board alone, tick " << tick;
    EXPECT_EQ(w.game.State, Vanishing);
  }
  // Paused with one tick left, where a single tick let through would end the blink.
  w.game.Paused = true;
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.DropCounter, 1) << "a pause holds the blink";
  w.game.Paused = false;
  w.game.Timer1_Timer();
  EXPECT_EQ(w.game.State, Settling);
  // The gaps ('_') are not closed in this tick: the yellow and blue blobs still hang above them,
  // and Settling brings them down.
  EXPECT_EQ(w.Rows(8), (Rows{"*.r...", "__y.bb", "_____b", "______"}));
}

// F3 holds the blink where it stands, and F3 again lets it finish.
TEST(Blink, F3PausesItAndF3AgainLetsItRunOn) {
  Well w(6);
  w.Fill(kMixedBoard);
  w.game.CheckVanish();
  ASSERT_EQ(w.game.State, Vanishing);
  w.game.Timer1_Timer();
  // Drops the vanish sound already sent, so that the next check sees only what F3 causes.
  w.TakeOut();
  const Rows blinking = w.Rows(8);
  w.game.Pict_KeyDown(VK_F3, 0);
  EXPECT_TRUE(w.game.Paused);
  EXPECT_EQ(w.TakeOut(), std::vector<std::string>{"se 0"});
  // More than the nine ticks left, so a blink that ran on under the pause would be over by now.
  for (int tick = 0; tick < 20; ++tick) w.game.Timer1_Timer();
  EXPECT_EQ(w.game.State, Vanishing);
  EXPECT_EQ(w.game.DropCounter, 9);
  EXPECT_EQ(w.Rows(8), blinking);
  w.game.Pict_KeyDown(VK_F3, 0);
  EXPECT_FALSE(w.game.Paused);
  for (int tick = 0; tick < 9; ++tick) w.game.Timer1_Timer();
  EXPECT_EQ(w.game.State, Settling);
}

}  // namespace
}  // namespace koromu::test
