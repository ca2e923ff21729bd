// The computer player's look-ahead: its copy of the well, the reachable placements and the choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/planner.h"
#include "game/key_codes.h"

namespace koromu::autoplay {
namespace {

// A well from text rows, the bottom row last: '.' empty, 'G' garbage, digits colours.
// Six columns starting at FieldLeft 5 put the spawn column in model column 2.
BoardModel Well(const std::vector<std::string>& rows, int linkCount = 4) {
  BoardModel board(5, static_cast<int>(rows.front().size()), linkCount);
  int y = kWellBottom;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row, --y)
    for (int c = 0; c < static_cast<int>(row->size()); ++c) {
      const char ch = (*row)[c];
      board.set(c, y, ch == '.' ? kEmpty : ch == 'G' ? kGarbage : static_cast<int8_t>(ch - '0'));
    }
  return board;
}

TEST(BoardModel, ResolvesEveryStepOfAChainWithTheGarbageTouchingAGroup) {
  struct Case {
    std::vector<std::string> rows;
    int chain, blobs, garbage, left;
  };
  // The reds vanish with the garbage on them; the blues fall together: three blues stay, four
  // make the second step.
  for (const Case& c : {Case{{"2.....", "2.....", "G2....", "11....", "11...."}, 1, 4, 1, 3},
                        Case{{"2.....", "2.....", "32....", "G2....", "11....", "11...."}, 2, 8, 1, 1}}) {
    BoardModel board = Well(c.rows);
    const Resolution r = board.resolve();
    EXPECT_EQ(r.chain, c.chain);
    EXPECT_EQ(r.blobs, c.blobs);
    EXPECT_EQ(r.garbage, c.garbage);
    EXPECT_EQ(board.count(false), c.left);
    EXPECT_EQ(board.count(true), 0);
  }
}

TEST(Placements, ReachEveryColumnOfAnOpenWellBothWaysRound) {
  const BoardModel board = Well({"......"});
  const auto placements = ReachablePlacements(board);
  // 6 columns upright (child above or below) and 5 lying pairs each way round.
  EXPECT_EQ(placements.size(), 6u * 2 + 5u * 2);
  for (const Placement& p : placements)
    for (int16_t key : p.keys) EXPECT_TRUE(key == VK_LEFT || key == VK_RIGHT || key == VK_X || key == VK_Z);
}

TEST(Placements, ATallColumnWallsOffTheColumnsBeyondIt) {
  // Column 1 is filled to row 0: nothing passes from the spawn (column 2) to column 0.
  std::vector<std::string> rows(12, ".1....");
  const auto placements = ReachablePlacements(Well(rows));
  ASSERT_FALSE(placements.empty());
  for (const Placement& p : placements) {
    EXPECT_GE(std::min(p.pivotColumn, p.childColumn()), 2);
  }
}

TEST(Placements, KeysFollowTheGamesKickAtTheWall) {
  // In a well one column wide the child can never leave the top: every turn passes a side.
  const auto narrow = ReachablePlacements(BoardModel(7, 1, 4));
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(narrow[0].rotation, 0);
  // Against a wall a turn towards it pushes the pair one column away.
  std::vector<std::string> rows(12, ".1.1..");
  rows[0] = ".1....";  // only the spawn column and column 3's top are open
  const auto walled = ReachablePlacements(Well(rows));
  ASSERT_FALSE(walled.empty());
  for (const Placement& p : walled) EXPECT_GE(std::min(p.pivotColumn, p.childColumn()), 2);
}

// Three reds under a blue; three blues beside them. A red in column 1 sets off the reds, and
// the falling blue completes the blues: a two-step chain.
const std::vector<std::string> kTwoStepChain = {"2.....",
                                                "1.....",
                                                "12....",
                                                "122..."};

TEST(Planner, TakesAChainThatMeetsTheGoal) {
  const BoardModel board = Well(kTwoStepChain);
  const auto choice = Planner().choose(board, {1, 3}, {3, 4}, Goal::FromClearType(2, 0));
  ASSERT_TRUE(choice.has_value());
  BoardModel after = board;
  ASSERT_TRUE(Land(after, *choice, 1, 3));
  EXPECT_EQ(after.resolve().chain, 2);
}

TEST(Planner, NeverChoosesAPlacementThatLosesWhenAnotherSurvives) {
  // The spawn column is nearly full; putting the pair on it would top out.
  std::vector<std::string> rows = {"......", "......"};
  for (int i = 0; i < 10; ++i) rows.push_back(i % 2 ? "..3..." : "..4...");
  const BoardModel board = Well(rows);
  const auto choice = Planner().choose(board, {1, 2}, {1, 2}, Goal::FromClearType(0, 0));
  ASSERT_TRUE(choice.has_value());
  EXPECT_NE(choice->pivotColumn, 2);
  EXPECT_NE(choice->childColumn(), 2);
}

TEST(Planner, GoalsFollowTheClearType) {
  struct Case {
    int clearType, remaining;
    Goal::Kind kind;
    int target;
  };
  for (const Case& c : {Case{3, 0, Goal::Kind::Chains, 3}, Case{0, 0, Goal::Kind::Chains, 0},
                        Case{10, 0, Goal::Kind::AllGarbage, 0}, Case{11, 0, Goal::Kind::AllClear, 0},
                        Case{30, 12, Goal::Kind::VanishCount, 12}, Case{15, 0, Goal::Kind::Chains, 0}}) {
    const Goal g = Goal::FromClearType(c.clearType, c.remaining);
    EXPECT_EQ(g.kind, c.kind) << c.clearType;
    EXPECT_EQ(g.target, c.target) << c.clearType;
  }
}

TEST(ChainPotential, SeesTheLongestChainOneOrTwoBlobsSetOff) {
  EXPECT_DOUBLE_EQ(ChainPotential(Well(kTwoStepChain)), 2.0);
  // Two reds need two more in one column: counted a little below a one-step chain.
  EXPECT_DOUBLE_EQ(ChainPotential(Well({"11...."})), 0.6);
  EXPECT_DOUBLE_EQ(ChainPotential(Well({"1....."})), 0.0);
}

}  // namespace
}  // namespace koromu::autoplay
