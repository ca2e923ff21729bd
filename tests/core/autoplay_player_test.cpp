// The computer player in real games: it steers only through keys, its keys put the pair where it
// planned, and it clears stages of every kind.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "autoplay/headless_game.h"
#include "autoplay/placements.h"
#include "autoplay/stage_prover.h"
#include "tests/core/script_helper.h"

namespace koromu::autoplay {
namespace {

using test::DataDir;

std::string Folder(const DataDir& data) { return data.path().string() + "/"; }

bool StageOver(const Game& g) { return g.State == StageClear || g.State == GameOver; }

// From the title into stage 1 of the data folder's list, past its introduction.
void EnterFirstStage(HeadlessGame& session) {
  session.press(VK_SPACE);  // the title's first line: stage mode from stage 1
  session.press(VK_SPACE);
}

TEST(AutoPlayer, PressesOnlyPlayersKeysOncePerPairAndEndsWithTheDrop) {
  DataDir data;
  data.writeStages("30,4,4,20,6,0,2\n0,0,0,0,0,0,0\n");
  HeadlessGame session(Folder(data), 5, Progress{0, 1});
  EnterFirstStage(session);
  // A second player that only watches: it sees the same game and records what it would press.
  AutoPlayer watcher;
  std::vector<std::vector<int16_t>> batches;
  int pairsSeen = 0;
  bool wasFalling = false;
  session.play(3000, [&](const Game& g) {
    std::vector<int16_t> batch;
    watcher.afterEvent(g, [&](int16_t key) { batch.push_back(key); });
    if (g.State == Falling && !wasFalling) ++pairsSeen;
    wasFalling = g.State == Falling;
    if (!batch.empty()) batches.push_back(batch);
    return StageOver(g);
  });
  ASSERT_GT(pairsSeen, 5);
  EXPECT_EQ(static_cast<int>(batches.size()), pairsSeen);
  const std::set<int16_t> allowed = {VK_LEFT, VK_RIGHT, VK_X, VK_Z};
  for (const auto& batch : batches) {
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(batch.back(), VK_DOWN);
    for (std::size_t i = 0; i + 1 < batch.size(); ++i) EXPECT_TRUE(allowed.count(batch[i])) << batch[i];
  }
}

TEST(AutoPlayer, KeysOfEveryPlacementBringThePairThereInTheRealGame) {
  DataDir data;
  data.writeStages("30,5,4,20,8,0,3\n0,0,0,0,0,0,0\n");
  HeadlessGame session(Folder(data), 9, Progress{0, 1});
  EnterFirstStage(session);
  int checked = 0;
  bool wasFalling = false;
  session.play(4000, [&](const Game& g) {
    if (g.State == Falling && !wasFalling) {
      const BoardModel board = BoardModel::FromGame(g);
      for (const Placement& p : ReachablePlacements(board)) {
        Game trial = g;  // the same game, steered on a copy
        for (int16_t key : p.keys) trial.Pict_KeyDown(key, 0);
        EXPECT_EQ(trial.PivotX, g.FieldLeft + p.pivotColumn);
        EXPECT_EQ(trial.Rotation, p.rotation);
        EXPECT_EQ(trial.PivotY, 0);
        ++checked;
      }
    }
    wasFalling = g.State == Falling;
    return StageOver(g);
  });
  EXPECT_GT(checked, 100);
}

TEST(AutoPlayer, ClearsAStageOfEveryKindOnFixedSeeds) {
  struct Case {
    const char* record;
    const char* what;
  };
  for (const Case& c : {Case{"3,4,4,20,6,0,0", "a 3-chain"}, Case{"30,4,4,20,6,0,0", "vanish 30"},
                        Case{"10,4,4,20,6,0,5", "all garbage"}, Case{"11,3,4,20,6,0,0", "all clear"}}) {
    DataDir data;
    data.writeStages(std::string(c.record) + "\n0,0,0,0,0,0,0\n");
    for (uint64_t seed : {1u, 2u}) {
      const StageAttempt attempt = PlayStage(Folder(data), 1, seed, 40000);
      EXPECT_TRUE(attempt.run.cleared) << c.what << " seed " << seed;
    }
  }
}

TEST(AutoPlayer, BuildsChainsOfFiveOnTheDefaultOriginalRules) {
  DataDir data;
  data.writeStages("0,0,0,0,0,0,0\n");
  int games = 0, longChains = 0;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    HeadlessGame session(Folder(data), seed, Progress{0, 1});
    session.press(VK_DOWN);   // the continue line is skipped: this is the original mode
    session.press(VK_SPACE);  // to the option menu
    session.press(VK_SPACE);  // and play with the options as they start
    ASSERT_EQ(session.game().Stage, 0);
    session.play(30000, [&](const Game& g) { return g.State == GameOver || session.bestChain() >= 5; });
    ++games;
    longChains += session.bestChain() >= 5;
  }
  EXPECT_GT(longChains * 2, games) << longChains << " of " << games << " games had a chain of 5 or more";
}

TEST(StageProof, ReportsEachStageAndFailsOnOneNobodyCanClear) {
  DataDir data;
  // Stage 2 cannot be won: groups of eight in a well one column wide with two colours.
  data.writeStages("30,3,3,20,6,0,0\n3,2,8,20,1,0,0\n0,0,0,0,0,0,0\n");
  std::ostringstream out, errors;
  const int status = ProveStages(Folder(data), 2, out, errors);
  EXPECT_EQ(status, 1);
  const std::string report = out.str();
  EXPECT_NE(report.find("stage 1 settings 30,3,3,20,6,0,0 cleared 2/2"), std::string::npos) << report;
  EXPECT_NE(report.find("stage 2 settings 3,2,8,20,1,0,0 cleared 0/2"), std::string::npos) << report;
  EXPECT_NE(report.find("stages 2 never_cleared 1 2"), std::string::npos) << report << errors.str();
}

TEST(StageProof, ABrokenStageListIsReportedNotProved) {
  DataDir data;
  data.writeStages("3,4,4");
  std::ostringstream out, errors;
  EXPECT_EQ(ProveStages(Folder(data), 1, out, errors), 1);
  EXPECT_NE(errors.str().find("MofuStage.dat"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace koromu::autoplay
