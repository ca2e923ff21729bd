// Whole games through scripted runs: the rules as a player meets them, from the title on.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

using nlohmann::json;

// From the title: Space starts stage 1, Space cuts the intro short, one tick enters Settling.
const std::string kIntoStageOne = "key 32\nkey 32\ntick\n";

// Index of the first trace line after `from` in the given state, or -1.
int FirstInState(const ScriptResult& run, int state, size_t from = 0) {
  for (size_t i = from; i < run.lines.size(); ++i)
    if (run.lines[i]["State"] == state) return static_cast<int>(i);
  return -1;
}

bool Sent(const json& line, const std::string& what) {
  const auto& out = line["out"];
  return std::find(out.begin(), out.end(), what) != out.end();
}

TEST(ScriptedGame, EmptyOpeningTakesFifteenSettlingTicksThenTheFirstPairSteps) {
  DataDir data;
  data.writeStages("1,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  const auto run = RunScript(kIntoStageOne + "tick 16\n", data, {"--seed", "3", "--progress", "0,1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const int settling = FirstInState(run, 3);
  ASSERT_GT(settling, 0);
  for (int t = 1; t <= 14; ++t) {
    EXPECT_EQ(run.lines[settling + t]["State"], 3) << "tick " << t;
    EXPECT_EQ(run.lines[settling + t]["Score"], -1);
    int gaps = 0;
    for (int y = -2; y <= 11; ++y) gaps += Cell(run.lines[settling + t], 5, y) == 1;
    EXPECT_EQ(gaps, 14 - t) << "one gap closes per tick, tick " << t;
  }
  const json& fifteenth = run.lines[settling + 15];
  EXPECT_EQ(fifteenth["State"], 2);
  EXPECT_EQ(fifteenth["Score"], 0);
  EXPECT_EQ(fifteenth["PivotY"], 0);
  EXPECT_EQ(run.lines[settling + 16]["PivotY"], 1) << "the first Falling tick steps";
  for (int y = -2; y <= 11; ++y) EXPECT_EQ(Cell(fifteenth, 7, y), 0) << y;
}

TEST(ScriptedGame, OneColourStageClearsWithItsFirstVanish) {
  DataDir data;
  // One colour, groups of four, a drop every tick, two columns: the second pair makes four.
  data.writeStages("1,1,4,1,2,0,0\n0,0,0,0,0,0,0\n");
  const auto run = RunScript(kIntoStageOne + "tick 80\n", data, {"--seed", "11", "--progress", "0,1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const int vanishing = FirstInState(run, 4);
  ASSERT_GT(vanishing, 0);
  EXPECT_TRUE(Sent(run.lines[vanishing], "se 3"));
  EXPECT_EQ(run.lines[vanishing]["Score"], 10);
  EXPECT_EQ(run.lines[vanishing]["Chain"], 1);
  EXPECT_EQ(run.lines[vanishing]["Cleared"], true);
  EXPECT_EQ(run.lines[vanishing]["LbScore"], "10");
  for (int y = 8; y <= 11; ++y) EXPECT_EQ(Cell(run.lines[vanishing], 7, y), 16 + (y > 8 ? 8 : 0) + (y < 11 ? 2 : 0));
  const int cleared = FirstInState(run, 6);
  ASSERT_GT(cleared, vanishing);
  // Ten blink ticks, four ticks to close the four gaps, the still tick.
  EXPECT_EQ(cleared - vanishing, 10 + 4 + 1);
  EXPECT_EQ(run.lines[cleared]["Stage"], 2);
  EXPECT_EQ(run.lines[cleared]["Chain"], 0);
  EXPECT_EQ(run.lines[cleared]["HiScore"], 10);
}

TEST(ScriptedGame, GarbageComesAfterTenPairsAndVanishesWithTheNextPair) {
  DataDir data;
  // No clear condition (12); groups of two in one colour: every pair vanishes as it lands, so the well stays empty.
  data.writeStages("12,1,2,1,1,1,0\n0,0,0,0,0,0,0\n");
  const auto run = RunScript(kIntoStageOne + "tick 400\n", data, {"--seed", "5", "--progress", "0,1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  int pairs = 0;
  int drop = -1;
  for (size_t i = 1; i < run.lines.size(); ++i) {
    if (run.lines[i]["State"] == 2 && run.lines[i - 1]["State"] != 2) ++pairs;
    if (Cell(run.lines[i], 7, -2) == 2) {
      drop = static_cast<int>(i);
      break;
    }
  }
  ASSERT_GT(drop, 0);
  EXPECT_EQ(pairs, 10);
  EXPECT_EQ(run.lines[drop]["State"], 3);
  EXPECT_EQ(run.lines[drop]["GarbageCounter"], 0);
  EXPECT_EQ(run.lines[drop - 1]["GarbageCounter"], 10);
  for (int y = -1; y <= 11; ++y) EXPECT_EQ(Cell(run.lines[drop], 7, y), 1) << y;
  // 13 ticks to fall, then the next pair comes; it lands on the garbage and takes it along.
  EXPECT_EQ(Cell(run.lines[drop + 13], 7, 11), 2);
  EXPECT_EQ(run.lines[drop + 14]["State"], 2);
  const int vanish = FirstInState(run, 4, drop);
  ASSERT_GT(vanish, drop);
  EXPECT_EQ(Cell(run.lines[vanish], 7, 11), 2);
  EXPECT_EQ(run.lines[vanish + 10]["State"], 3);
  EXPECT_EQ(Cell(run.lines[vanish + 10], 7, 11), 1) << "the garbage went with the pair";
}

TEST(ScriptedGame, GameOverThenTheStackFallsOut) {
  DataDir data;
  // No clear condition; one column, nothing ever vanishes: six pairs fill the well.
  data.writeStages("12,2,99,1,1,0,0\n0,0,0,0,0,0,0\n");
  const auto run = RunScript(kIntoStageOne + "tick 200\n", data, {"--seed", "8", "--progress", "0,1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const int over = FirstInState(run, 5);
  ASSERT_GT(over, 0);
  EXPECT_TRUE(Sent(run.lines[over], "se 4"));
  for (int y = 0; y <= 11; ++y) EXPECT_GE(Cell(run.lines[over], 7, y), 16) << y;
  // Floor and twelve blobs: thirteen ticks that move, then the one that finds nothing.
  for (int t = 1; t <= 13; ++t) EXPECT_EQ(run.lines[over + t]["StateTimer"], 0) << t;
  EXPECT_EQ(run.lines[over + 14]["StateTimer"], 1);
  for (int y = -3; y <= 12; ++y) EXPECT_EQ(Cell(run.lines[over + 14], 7, y), 0) << y;
  EXPECT_EQ(run.last()["Board"], run.lines[over + 14]["Board"]);
  EXPECT_EQ(Cell(run.lines[over + 14], 6, 12), Cell(run.lines[over], 6, 12)) << "walls stay";
}

}  // namespace
}  // namespace koromu::test
