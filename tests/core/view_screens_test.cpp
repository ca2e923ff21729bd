// What every state's repaint draws: the board, the state's texts, the pause message.
#include "tests/core/view_fixture.h"
#include "view/option_labels.h"

namespace koromu::test {
namespace {

// Sets a game's fields, repaints it through the fixture and compares what the recording toolkit
// caught with lines and tiles worked out by hand. Fields are set before Paint, which lays the
// window out, empties the records and then repaints; a second repaint in the same test calls
// StartRecording first, or its prints would be added to the first ones. Text is read back through
// Lines, board cells through TileLines, and the order between the two from the raw draw log. The
// option labels are checked as plain functions without a game, and the clear time by its text
// alone.
constexpr uint32_t kGreen = Rgb(0, 192, 0), kRed = Rgb(255, 0, 0), kGrey = Rgb(128, 128, 128);

using Screens = ViewTest;

// The cursor stands on the continue line, yet with ContinueStage 0 that line keeps the small size
// and turns grey, and no other line is highlighted in its place.
TEST_F(Screens, TitleWithoutContinueGreysItWhateverTheCursor) {
  game.ContinueStage = 0;
  game.TitleCursor = 1;
  Paint(Title);
  const std::vector<DrawnLine> expected = {
      {"こ　　こ　　", 32, 60, kGreen, kWhite},   {"　ろむ　ろむ", 32, 80, kRed, kWhite},
      {"ステージモード", 12, 140, kIdle, kBlack}, {"コンティニュー", 12, 180, kGrey, kBlack},
      {"オリジナルモード", 12, 220, kIdle, kBlack}};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(Screens, TitleWithContinueMakesItAMenuItem) {
  game.ContinueStage = 4;
  game.TitleCursor = 1;
  Paint(Title);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], (DrawnLine{"コンティニュー", 20, 180, kWhite, kBlack}));
  // Only the cursor changes, so the same layout is repainted. The continue line drops from 20 to
  // 12 points and the next one grows, while both middles stay at 180 and 220: the size does not
  // move a row.
  game.TitleCursor = 2;
  StartRecording();
  game.Pict_Paint();
  const auto moved = Lines();
  ASSERT_EQ(moved.size(), 5u);
  EXPECT_EQ(moved[3], (DrawnLine{"コンティニュー", 12, 180, kIdle, kBlack}));
  EXPECT_EQ(moved[4], (DrawnLine{"オリジナルモード", 20, 220, kWhite, kBlack}));
}

TEST_F(Screens, TitleAtZoomTwoDoublesSizesAndRows) {
  game.TitleCursor = 0;
  Paint(Title, 2);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  // The raw print holds the size really set, 32 * 2 = 64, whereas Lines divides by the zoom and
  // would show 32 again. Middles are not divided, so row 3 reads 120 here and 60 at zoom 1.
  EXPECT_EQ(tk.prints[0].points, 64);
  EXPECT_EQ(lines[0].middle, 120);
  EXPECT_EQ(lines[1].middle, 160);
  EXPECT_EQ(lines[2], (DrawnLine{"ステージモード", 20, 280, kWhite, kBlack}));
  // Outline offsets are two pixels.
  EXPECT_EQ(tk.prints[4].left - tk.prints[0].left, 2);
  EXPECT_EQ(tk.prints[4].top - tk.prints[0].top, 2);
}

TEST_F(Screens, BoardIsDrawnRowByRowUnderTheText) {
  // 13 rows of 16 columns give the 208 tiles expected below. The codes run from 8 to 15 and shift
  // by one each row, so swapped axes or a skipped row would show in the log.
  for (int y = 0; y <= 12; ++y)
    for (int x = 0; x <= 15; ++x) game.Board(x, y) = static_cast<int16_t>(8 + (x + y) % 8);
  // A cell above the top row gets a code too; were it drawn, the count would be 209.
  game.Board(0, -1) = 20;  // hidden rows never show
  Paint(Title);
  const auto tiles = TileLines();
  ASSERT_EQ(tiles.size(), 208u);
  // The log gives the source corner, the target corner and the side. Sixteen codes of 20 pixels
  // make a row of the source picture, so code 8 lies at 8 * 20 = 160, 0.
  EXPECT_EQ(tiles[0], "tile 160 0 0 0 20");     // code 8
  EXPECT_EQ(tiles[1], "tile 180 0 20 0 20");    // code 9, next column
  EXPECT_EQ(tiles[16], "tile 180 0 0 20 20");   // row 1 starts with code 9
  EXPECT_EQ(tiles[207], "tile 220 0 300 240 20");  // (15 + 12) % 8 = 3 -> code 11
  // The 208th tile is also the 208th log entry, so no text can have been drawn between the tiles.
  EXPECT_EQ(tk.drawLog[207], tiles[207]) << "the text comes after the board";
}

TEST_F(Screens, StageIntroShowsStageAndConditionOnBlack) {
  game.Stage = 12;
  tk.form.LbClear.caption = "3連鎖せよ";
  Paint(StageIntro);
  EXPECT_TRUE(TileLines().empty());
  const std::vector<DrawnLine> expected = {{"ステージ 12", 20, 100, kWhite, kBlack},
                                           {"3連鎖せよ", 14, 160, kWhite, kBlack}};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(Screens, StageIntroWithoutStageNumberShowsOnlyTheCondition) {
  // Stage 0 drops the stage line altogether; the condition keeps its own row, 160, and does not
  // move up.
  game.Stage = 0;
  tk.form.LbClear.caption = "とことん";
  Paint(StageIntro);
  const std::vector<DrawnLine> expected = {{"とことん", 14, 160, kWhite, kBlack}};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(Screens, FallingDrawsThePairAfterTheBoard) {
  game.PivotX = 3;
  game.PivotY = 2;
  game.PivotColor = 4;
  game.ChildX = 3;
  game.ChildY = 1;
  game.ChildColor = 6;
  Paint(Falling);
  const auto tiles = TileLines();
  ASSERT_EQ(tiles.size(), 210u);
  // The pivot comes first, then the child. Cell 3, 2 is at 60, 40, and the child's code 96 = 6 *
  // 16 + 0 takes its source from row 6, at 0, 120.
  EXPECT_EQ(tiles[208], "tile 220 0 60 40 20");  // face of colour 4: code 11
  EXPECT_EQ(tiles[209], "tile 0 120 60 20 20");  // plain blob of colour 6: code 96
  EXPECT_TRUE(tk.prints.empty());
}

TEST_F(Screens, PauseMessageComesLastAndGoesWhenUnpaused) {
  game.PivotColor = game.ChildColor = 1;
  game.PivotX = game.ChildX = 5;
  game.PivotY = 0;
  // The child is in the row above the board, which hides board cells but not the pair: it is still
  // drawn, at -20.
  game.ChildY = -1;
  game.Paused = true;
  Paint(Falling);
  const std::vector<DrawnLine> pause = {{"考え中…", 12, 130, Rgb(255, 255, 64), kBlack}};
  EXPECT_EQ(Lines(), pause);
  // 208 cells and the pair, then the five prints of one outlined line.
  ASSERT_EQ(tk.drawLog.size(), 210u + 5u);
  EXPECT_EQ(tk.drawLog[209], "tile 0 20 100 -20 20") << "the pair's child, then the message";
  game.Paused = false;
  StartRecording();
  game.Pict_Paint();
  EXPECT_TRUE(tk.prints.empty());
  EXPECT_EQ(TileLines().size(), 210u);
}

TEST_F(Screens, PausedGameOverShowsBothMessages) {
  game.Paused = true;
  Paint(GameOver);
  // Both messages share the middle 130, so their order decides which one lies on top: the pause
  // message, drawn last.
  const std::vector<DrawnLine> expected = {{"だめだ～～!!", 20, 130, Rgb(255, 160, 160), kBlack},
                                           {"考え中…", 12, 130, Rgb(255, 255, 64), kBlack}};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(Screens, SettlingAndVanishingShowTheBoardAlone) {
  for (int16_t state : {Settling, Vanishing, NoState}) {
    Paint(state);
    EXPECT_EQ(TileLines().size(), 208u) << state;
    EXPECT_TRUE(tk.prints.empty()) << state;
  }
}

TEST_F(Screens, StageClearShowsTheMessageAndTheTime) {
  // 3,723,999 ms; the odd 999 must be cut off, not rounded up to 01:02:04.
  game.StageTime = (1 * 3600 + 2 * 60 + 3) * 1000 + 999;
  Paint(StageClear);
  const std::vector<DrawnLine> expected = {{"やったね!!", 30, 100, Rgb(255, 255, 128), kBlack},
                                           {"クリア時間 : 01:02:03", 14, 140, Rgb(255, 204, 64), kBlack}};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(Screens, EndingColourIsOneRandomDrawPerPaint) {
  game.Random.seed(12345);
  for (int paint = 0; paint < 3; ++paint) {
    // A copy taken before the paint foretells the colour without using up the game's own numbers.
    // It also shows that laying out the window draws none.
    SplitMix64 copy = game.Random;
    const auto stored = static_cast<uint32_t>(copy.next() * 16777216.0);
    Paint(Ending);
    const auto lines = Lines();
    // For a stored value of 0x0000FF the toolkit must get Rgb(255, 0, 0): the bytes are in the
    // opposite order to Rgb's.
    ASSERT_EQ(lines.size(), 1u);
    // Drawn as stored: red in the low byte.
    const uint32_t expected = Rgb(stored & 0xFF, (stored >> 8) & 0xFF, stored >> 16);
    EXPECT_EQ(lines[0], (DrawnLine{"おめでとう!!", 32, 130, expected, kWhite}));
    // Equal next values mean both generators stand at the same place, so the paint drew once,
    // neither more nor less.
    EXPECT_EQ(game.Random.nextBits(), copy.nextBits()) << "exactly one draw";
  }
}

TEST_F(Screens, EndingColoursDifferFromPaintToPaint) {
  // The fixed seed makes both colours the same in every run, so this cannot fail by a chance
  // match.
  game.Random.seed(99);
  Paint(Ending);
  const uint32_t first = Lines().at(0).colour;
  StartRecording();
  game.Pict_Paint();
  EXPECT_NE(Lines().at(0).colour, first);
}

TEST_F(Screens, OptionMenuWithDefaultsShowsAllEightLines) {
  game.Options = {0, 2, 2, 2, 4, 0, 0, 0};
  game.OptionCursor = 3;
  // A filled cell on the board, which must not show through the menu.
  game.Board(0, 0) = 9;
  Paint(OptionMenu);
  EXPECT_TRUE(TileLines().empty());
  ASSERT_FALSE(tk.drawLog.empty());
  EXPECT_EQ(tk.drawLog.front(), "clear Pict");
  const std::vector<DrawnLine> expected = {
      {"オリジナルモード", 24, 40, kWhite, kBlack},
      {"クリア条件:とことん", 10, 80, kIdle, kBlack},
      {"もふの種類:４もふ", 10, 100, kIdle, kBlack},
      {"もふの消滅する数:４もふ", 10, 120, kIdle, kBlack},
      {"スピード:ややおそ", 12, 140, kWhite, kBlack},
      {"幅:６(標準)", 10, 160, kIdle, kBlack},
      {"おじゃまもふの出現率:なし", 10, 180, kIdle, kBlack},
      {"ごみもふの量:なし", 10, 200, kIdle, kBlack},
      {"音楽:1", 10, 220, kIdle, kBlack}};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(Screens, OptionMenuShowsOtherValues) {
  game.Options = {15, 6, 0, 6, 12, 3, 7, 5};
  game.OptionCursor = 0;
  Paint(OptionMenu, 2);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1], (DrawnLine{"クリア条件:もふを200個消せ", 12, 160, kWhite, kBlack}));
  std::vector<std::string> texts;
  for (size_t i = 2; i < lines.size(); ++i) texts.push_back(lines[i].text);
  const std::vector<std::string> expected = {"もふの種類:８もふ", "もふの消滅する数:２もふ", "スピード:はやすぎ",
                                             "幅:14",           "おじゃまもふの出現率:どかっ！",
                                             "ごみもふの量:おおじゃま", "音楽:6"};
  EXPECT_EQ(texts, expected);
}

struct LabelCase {
  int line;
  std::vector<std::string> values;  // the label of every value 0.. in order
};

class OptionValueLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(OptionValueLabels, EveryValueHasItsTextAndNothingBeyond) {
  const LabelCase& c = GetParam();
  for (size_t v = 0; v < c.values.size(); ++v)
    EXPECT_EQ(OptionValueLabel(c.line, static_cast<int16_t>(v)), c.values[v]) << "line " << c.line << " value " << v;
  // The first value past the list and -1 both give an empty text, so a label added without a case
  // here fails the test.
  EXPECT_EQ(OptionValueLabel(c.line, static_cast<int16_t>(c.values.size())), "");
  EXPECT_EQ(OptionValueLabel(c.line, -1), "");
}

INSTANTIATE_TEST_SUITE_P(
    AllLines, OptionValueLabels,
    ::testing::Values(
        LabelCase{0,
                  {"とことん", "おじゃまもふをすべて消せ", "もふをすべて消せ", "1連鎖せよ", "2連鎖せよ", "3連鎖せよ",
                   "4連鎖せよ", "5連鎖せよ", "6連鎖せよ", "7連鎖せよ", "8連鎖せよ", "9連鎖せよ", "もふを30個消せ",
                   "もふを50個消せ", "もふを100個消せ", "もふを200個消せ"}},
        LabelCase{1, {"２もふ", "３もふ", "４もふ", "５もふ", "６もふ", "７もふ", "８もふ"}},
        LabelCase{2, {"２もふ", "３もふ", "４もふ", "５もふ", "６もふ", "７もふ", "８もふ"}},
        LabelCase{3, {"おそすぎ", "おそい", "ややおそ", "ふつう", "ややはや", "はやい", "はやすぎ"}},
        LabelCase{4, {"２", "３", "４", "５", "６(標準)", "７", "８", "９", "10", "11", "12", "13", "14"}},
        LabelCase{5, {"なし", "ときたま", "ひんぱん", "どかっ！", "どかどか"}},
        LabelCase{6, {"なし", "半ライス", "並盛り", "大盛り", "特盛り", "こじゃま", "おじゃま", "おおじゃま"}},
        LabelCase{7, {"1", "2", "3", "4", "5", "6"}}));

TEST(OptionLineLabels, InLineOrder) {
  const std::vector<std::string> expected = {"クリア条件:", "もふの種類:", "もふの消滅する数:", "スピード:",
                                             "幅:", "おじゃまもふの出現率:", "ごみもふの量:", "音楽:"};
  for (int i = 0; i < kOptionLines; ++i) EXPECT_EQ(OptionLineLabel(i), expected[i]);
  EXPECT_EQ(OptionLineLabel(8), "");
}

struct TimeCase {
  int64_t ms;
  const char* text;
};

class ClearTime : public ViewTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ClearTime, WholeSecondsAndHoursBeyondWholeDays) {
  game.StageTime = GetParam().ms;
  EXPECT_EQ(game.ClearTimeText(), GetParam().text);
}

// Whole days drop out: 24 hours read 00:00:00, and 25 hours and a second 01:00:01. A negative time
// reads like the positive one of the same length.
INSTANTIATE_TEST_SUITE_P(Cases, ClearTime,
                         ::testing::Values(TimeCase{0, "00:00:00"}, TimeCase{999, "00:00:00"},
                                           TimeCase{59'999, "00:00:59"}, TimeCase{60'000, "00:01:00"},
                                           TimeCase{3'723'990, "01:02:03"}, TimeCase{86'399'000, "23:59:59"},
                                           TimeCase{86'400'000, "00:00:00"},
                                           TimeCase{(25 * 3600 + 1) * 1000LL, "01:00:01"},
                                           TimeCase{-3'723'000, "01:02:03"}));

}  // namespace
}  // namespace koromu::test
