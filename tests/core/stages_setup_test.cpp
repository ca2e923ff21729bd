// Setting up a stage: settings from the list, the well, the initial fill, the panel, the draws.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/random.h"
#include "headless/headless_toolkit.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

// The title uses the same random source as the stage, so a test that predicts a stage's draws must
// skip these 208 first.
constexpr int kTitleDraws = 13 * 16;  // the title board's random faces, drawn at start-up

std::vector<std::string> Args(uint64_t seed, const std::string& progress = "0,1") {
  return {"--seed", std::to_string(seed), "--progress", progress};
}

// Space on the title's first line: stage 1.
nlohmann::json StartFirstStage(const std::string& list, uint64_t seed = 11) {
  DataDir data;
  data.writeStages(list);
  const auto result = RunScript("key 32\n", data, Args(seed));
  EXPECT_EQ(result.status, 0) << result.errors;
  // A good run prints two lines, the start and the key. With another count the caller gets a null
  // value instead of the state of some other moment.
  return result.lines.size() == 2 ? result.last() : nlohmann::json();
}

TEST(StartStage, LaysOutTheWellWithWallsFloorAndGaps) {
  const auto line = StartFirstStage("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  ASSERT_FALSE(line.is_null());
  EXPECT_EQ(line["State"], StageIntro);
  EXPECT_EQ(line["Stage"], 1);
  EXPECT_EQ(line["ContinueStage"], 1);
  EXPECT_EQ(line["Settings"], nlohmann::json::array({20, 4, 4, 20, 6, 0, 0}));
  EXPECT_EQ(line["FieldLeft"], 5);
  EXPECT_EQ(line["FieldRight"], 10);
  EXPECT_EQ(line["Score"], -1);
  EXPECT_EQ(line["GarbageCounter"], 0);
  EXPECT_EQ(line["Cleared"], false);
  // The wall tile is drawn at random from 3 to 7, so it is read from the floor's corner and the
  // other wall and floor cells are compared with it.
  const int wall = Cell(line, 0, 12);
  EXPECT_GE(wall, 3);
  EXPECT_LE(wall, 7);
  for (int x = 0; x < 16; ++x) {
    // A width of 6 covers columns 5 to 10. Rows -2 and -1 belong to the well but are hidden above
    // the visible rows 0 to 11.
    const bool play = x >= 5 && x <= 10;
    EXPECT_EQ(Cell(line, x, -3), 0) << x;
    EXPECT_EQ(Cell(line, x, 12), wall) << "floor at " << x;
    for (int y = -2; y <= 11; ++y) {
      if (play)
        EXPECT_EQ(Cell(line, x, y), TileGap) << x << "," << y;
      else if (y >= 0)
        EXPECT_EQ(Cell(line, x, y), wall) << x << "," << y;
      else
        EXPECT_EQ(Cell(line, x, y), 0) << "hidden rows of the walls are left alone: " << x << "," << y;
    }
  }
}

TEST(StartStage, FieldWidthPlacesTheExtraColumnOnTheLeft) {
  // The middle of the 16 columns lies between 7 and 8. Even widths sit evenly around it, and odd
  // ones have one column more on the left: width 3 covers 6 to 8. Width 14 covers 1 to 14, leaving
  // one column of wall on each side.
  const std::pair<int, std::pair<int, int>> cases[] = {{1, {7, 7}}, {3, {6, 8}}, {6, {5, 10}}, {13, {1, 13}}, {14, {1, 14}}};
  for (const auto& [width, columns] : cases) {
    const auto line = StartFirstStage("20,4,4,20," + std::to_string(width) + ",0,0\n");
    EXPECT_EQ(line["FieldLeft"], columns.first) << width;
    EXPECT_EQ(line["FieldRight"], columns.second) << width;
    EXPECT_EQ(Cell(line, columns.first - 1, 5), Cell(line, 0, 12)) << "wall left of width " << width;
    EXPECT_EQ(Cell(line, columns.second + 1, 5), Cell(line, 0, 12)) << "wall right of width " << width;
  }
}

TEST(StartStage, InitialFillWritesBlobsOrGarbageIntoTheTopOfTheWell) {
  struct Case {
    int fill, lastRow;
    bool garbage;
  };
  // Each step of the fill adds three rows, starting at row -2: fill 1 ends at row 0, fill 2 at 3
  // and fill 4 at 9. From 5 on the count starts again with garbage, so fill 7 ends at row 6. A
  // last row of -3 means nothing is filled.
  const Case cases[] = {{0, -3, false}, {1, 0, false}, {2, 3, false}, {4, 9, false}, {5, 0, true}, {7, 6, true}};
  for (const Case& c : cases) {
    const auto line = StartFirstStage("20,3,4,20,6,0," + std::to_string(c.fill) + "\n");
    for (int x = 5; x <= 10; ++x)
      for (int y = -2; y <= 11; ++y) {
        const int code = Cell(line, x, y);
        if (y > c.lastRow) {
          EXPECT_EQ(code, TileGap) << "fill " << c.fill << " at " << x << "," << y;
        } else if (c.garbage) {
          EXPECT_EQ(code, TileGarbage) << "fill " << c.fill << " at " << x << "," << y;
        } else {
          // A blob's code is its colour times 16, and the remainder is 0 as long as it is not
          // joined to a neighbour. Three colours therefore give 16, 32 or 48.
          EXPECT_EQ(code % 16, 0) << "an unjoined blob";
          EXPECT_GE(code / 16, 1);
          EXPECT_LE(code / 16, 3) << "only the stage's three colours";
        }
      }
  }
}

// The draws come in a fixed order: wall, fill cells column by column top to bottom, next
// pivot, next child, music.
TEST(StartStage, DrawsItsRandomNumbersInTheFixedOrder) {
  const uint64_t seed = 2024;
  const auto line = StartFirstStage("20,5,4,20,4,0,1\n", seed);
  // A second generator with the same seed repeats the game's draws. Every call to draw moves it on
  // by one, so the checks below must stay in the order in which the game draws.
  SplitMix64 random;
  random.seed(seed);
  for (int i = 0; i < kTitleDraws; ++i) random.next();
  auto draw = [&random](int n) { return static_cast<int>(random.next() * n); };
  EXPECT_EQ(Cell(line, 0, 12), 3 + draw(5));
  // Width 4 covers columns 6 to 9, and fill 1 covers rows -2 to 0, which makes 12 draws. Swapping
  // the two loops would compare cells with the wrong draws.
  for (int x = 6; x <= 9; ++x)
    for (int y = -2; y <= 0; ++y) EXPECT_EQ(Cell(line, x, y), (1 + draw(5)) * 16) << x << "," << y;
  EXPECT_EQ(line["NextPivotColor"], 1 + draw(5));
  EXPECT_EQ(line["NextChildColor"], 1 + draw(5));
  EXPECT_EQ(line["out"], nlohmann::json::array({"se 0", "bgm " + std::to_string(1 + draw(6))}));
}

TEST(StartStage, PanelShowsStageClearConditionStripAndGroupSize) {
  const auto line = StartFirstStage("20,4,4,20,6,0,0\n");
  EXPECT_EQ(line["LbStage"], "1");
  EXPECT_EQ(line["LbScore"], "0");
  // The strip's width shows the number of colours at 16 pixels each, so four colours make 64.
  EXPECT_EQ(line["ImgMofu"], 64);
  EXPECT_EQ(line["LbMofu"], ":4");
  const auto seven = StartFirstStage("20,7,3,20,6,0,0\n");
  EXPECT_EQ(seven["ImgMofu"], 7 * 16);
  EXPECT_EQ(seven["LbMofu"], ":3");
}

TEST(StartStage, ClearCaptionByClearType) {
  struct Case {
    int clearType;
    const char* caption;
    int remaining;
  };
  // Clear types 1 to 9 ask for a chain, and 10 and 11 for an emptied well, so nothing is counted
  // down and Remaining is 0. Other values are taken as a number of blobs to clear, even the
  // negative one.
  const Case cases[] = {{1, "1連鎖せよ", 0},           {5, "5連鎖せよ", 0},        {9, "9連鎖せよ", 0},
                        {10, "おじゃまもふをすべて消せ", 0}, {11, "もふをすべて消せ", 0}, {12, "もふを12個消せ", 12},
                        {30, "もふを30個消せ", 30},      {200, "もふを200個消せ", 200}, {-4, "もふを-4個消せ", -4}};
  for (const Case& c : cases) {
    const auto line = StartFirstStage(std::to_string(c.clearType) + ",4,4,20,6,0,0\n");
    EXPECT_EQ(line["LbClear"], c.caption) << c.clearType;
    EXPECT_EQ(line["Remaining"], c.remaining) << c.clearType;
  }
}

TEST(StartStage, ContinueReadsTheRecordOfItsStage) {
  DataDir data;
  data.writeStages("20,2,4,20,6,0,0\n30,3,3,40,8,1,0\n40,5,6,10,10,2,5\n0,0,0,0,0,0,0\n");
  // With continue stage 3, Down and Space start stage 3, and the settings must come from the third
  // record.
  const auto result = RunScript("key 40\nkey 32\n", data, Args(5, "3,1"));
  ASSERT_EQ(result.status, 0) << result.errors;
  const auto& line = result.last();
  EXPECT_EQ(line["Stage"], 3);
  EXPECT_EQ(line["Settings"], nlohmann::json::array({40, 5, 6, 10, 10, 2, 5}));
  EXPECT_EQ(line["LbStage"], "3");
  EXPECT_EQ(line["LbClear"], "もふを40個消せ");
  EXPECT_EQ(line["ImgMofu"], 80);
  EXPECT_EQ(line["LbMofu"], ":6");
}

TEST(StartStage, TheTerminatingRecordStartsTheEnding) {
  for (const std::string progress : {"0,1", "2,1"}) {
    DataDir data;
    // The other six values of the first list would suit a normal stage, so the 0 in front alone
    // decides that the ending starts.
    data.writeStages(progress == "0,1" ? "0,4,4,20,6,0,0\n" : "20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
    const auto result = RunScript(progress == "0,1" ? "key 32\n" : "key 40\nkey 32\n", data, Args(8, progress));
    ASSERT_EQ(result.status, 0) << result.errors;
    const auto& line = result.last();
    EXPECT_EQ(line["State"], Ending) << progress;
    // The ending clears the continue stage.
    EXPECT_EQ(line["ContinueStage"], 0);
    EXPECT_EQ(line["LbStage"], "");
    EXPECT_TRUE(line["ImgMofu"].is_null());
    EXPECT_EQ(line["out"], nlohmann::json::array({"se 0", "bgm 7"}));
  }
}

TEST(StartStage, OriginalModeKeepsTheStageBoxEmptyAndTheMusic) {
  DataDir data;  // no stage list: original mode never reads it
  // Without a continue stage Down goes directly to the option menu. The first Space opens it and
  // the second starts the game.
  const auto result = RunScript("key 40\nkey 32\nkey 32\n", data, Args(4));
  ASSERT_EQ(result.status, 0) << result.errors;
  const auto& line = result.last();
  EXPECT_EQ(line["State"], Settling);
  EXPECT_EQ(line["Stage"], 0);
  EXPECT_EQ(line["ContinueStage"], 0);
  EXPECT_EQ(line["LbStage"], "");
  EXPECT_EQ(line["LbClear"], "とことん");
  EXPECT_EQ(line["Score"], -1);
  EXPECT_EQ(line["out"], nlohmann::json::array({"se 0"})) << "the option menu's music plays on";
}

// In-process: things the trace does not show, and a retry over a changed file.
class StageInProcess : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration: the toolkit needs the folder's path and
  // the game needs the toolkit, so data, tk and game must stay in this order.
  StageInProcess() : tk({data.path().string() + "/", 99, false}), game(tk) {
    // Set before a test calls Form_Load, so each game starts without a continue stage and with
    // zoom 1.
    game.ProgressOverride = Progress{0, 1};
  }
  DataDir data;
  HeadlessToolkit tk;
  Game game;
};

TEST_F(StageInProcess, GroupSizeLabelSitsAtTheStripsRightEdge) {
  data.writeStages("20,5,3,20,6,0,0\n");
  game.Form_Load();
  // An arbitrary position shows that the label is placed from the strip's own left edge and width:
  // 37 + 80 = 117.
  tk.form.ImgMofu.rect.left = 37;
  game.Stage = 1;
  game.StartStage();
  EXPECT_TRUE(tk.form.ImgMofu.visible);
  EXPECT_EQ(tk.form.ImgMofu.rect.width, 80);
  EXPECT_EQ(tk.form.LbMofu.rect.left, 37 + 80);
}

TEST_F(StageInProcess, RetryReadsTheRecordAgainAndDrawsAfresh) {
  data.writeStages("20,4,4,20,6,0,1\n");
  game.Form_Load();
  game.Stage = 1;
  game.StartStage();
  const auto firstFill = game.Board;
  // Drops the output of the first start, so that only what the retry puts out is counted below.
  tk.out.clear();
  // The same file now holds another record. The new clear type and width can appear only if the
  // retry reads the list again.
  data.writeStages("50,3,3,10,8,0,1\n");
  game.SetState(GameOver);
  game.Pict_KeyDown(VK_SPACE, 0);
  EXPECT_EQ(game.State, StageIntro);
  EXPECT_EQ(game.ClearType, 50);
  EXPECT_EQ(game.FieldWidth, 8);
  EXPECT_EQ(game.Score, -1);
  EXPECT_EQ(tk.form.LbClear.caption, "もふを50個消せ");
  bool differs = false;
  for (int x = 4; x <= 11; ++x) differs |= game.Board(x, -2) != firstFill(x, -2);
  EXPECT_TRUE(differs) << "a new fill is drawn";
  ASSERT_EQ(tk.out.size(), 1u);
  // The track is drawn at random, so only the start of the entry is compared.
  EXPECT_EQ(tk.out[0].rfind("bgm ", 0), 0u) << "new stage music, no key sound";
}

}  // namespace
}  // namespace koromu::test
