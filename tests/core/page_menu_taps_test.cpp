// A tap on the page's canvas as the game's keys: tapped where the screen drew a menu line, the
// keys it stands for, pressed, choose that line.
#include <algorithm>

#include "game/key_codes.h"
#include "input/option_table.h"
#include "page/menu_taps.h"
#include "tests/core/view_fixture.h"

namespace koromu::test {
namespace {

class MenuTaps : public ViewTest {
 protected:
  // Where the line of this text was drawn, in pixels of the canvas: `across` of its width from
  // its left edge and `down` of its height from its top.
  std::pair<int, int> Drawn(const std::string& text, double across = 0.5, double down = 0.5) {
    const auto print = std::find_if(tk.prints.rbegin(), tk.prints.rend(), [&](const auto& p) { return p.text == text; });
    EXPECT_NE(print, tk.prints.rend()) << text << " was not drawn";
    if (print == tk.prints.rend()) return {-1, -1};
    tk.setFontSize(print->points);
    const Size extent = tk.measureText(text);
    const Rect& pict = game.tk.form.Pict.rect;
    return {pict.left + kPictBorder + print->left + static_cast<int>(extent.width * across),
            pict.top + kPictBorder + print->top + static_cast<int>(extent.height * down)};
  }

  std::vector<int16_t> Tap(std::pair<int, int> at) { return KeysForTap(game, at.first, at.second); }

  void Press(const std::vector<int16_t>& keys) {
    for (int16_t key : keys) game.Pict_KeyDown(key, 0);
  }
};

TEST_F(MenuTaps, ATitleLineIsMovedToTheShorterWayAndChosen) {
  struct Case {
    int16_t continueStage, cursor, zoom;
    const char* line;
    int16_t chosen;
    size_t moves;
  };
  const Case cases[] = {
      {0, 0, 1, "オリジナルモード", 2, 1},  // the continue line is passed over
      {0, 2, 1, "ステージモード", 0, 1},
      {0, 0, 1, "ステージモード", 0, 0},    // already there: Space alone
      {4, 0, 1, "コンティニュー", 1, 1},
      {4, 0, 1, "オリジナルモード", 2, 1},  // Up, round the top
      {4, 2, 2, "ステージモード", 0, 1},    // Down, round the bottom, at zoom 2
      {4, 1, 2, "コンティニュー", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " from line " + std::to_string(c.cursor) + " at zoom " + std::to_string(c.zoom));
    for (double down : {0.5, 0.1, 0.9}) {  // the middle and near the edges of its letters
      game.ContinueStage = c.continueStage;
      game.TitleCursor = c.cursor;
      Paint(Title, c.zoom);
      const auto keys = Tap(Drawn(c.line, 0.5, down));
      ASSERT_FALSE(keys.empty()) << down;
      EXPECT_EQ(keys.back(), VK_SPACE);
      EXPECT_EQ(keys.size() - 1, c.moves);
      Press({keys.begin(), keys.end() - 1});
      EXPECT_EQ(game.TitleCursor, c.chosen);
    }
  }
}

TEST_F(MenuTaps, TheGreyContinueLineAndTheTitleItselfTakeNoTap) {
  game.ContinueStage = 0;
  Paint(Title);
  EXPECT_TRUE(Tap(Drawn("コンティニュー")).empty());
  EXPECT_TRUE(Tap(Drawn("こ　　こ　　")).empty());
}

TEST_F(MenuTaps, AnOptionLineIsChosenThenItsHalvesStepItsValue) {
  game.Options = kOptionDefaults;
  game.OptionCursor = 0;
  Paint(OptionMenu);
  const std::string width = "幅:";
  auto keys = Tap(Drawn(width + "６(標準)"));  // line 4, as far down as up
  EXPECT_EQ(keys, std::vector<int16_t>(4, VK_DOWN));
  Press(keys);
  EXPECT_EQ(game.OptionCursor, 4);

  StartRecording();
  game.Pict_Paint();
  keys = Tap(Drawn(width + "６(標準)", 0.9));
  EXPECT_EQ(keys, std::vector<int16_t>{VK_RIGHT});
  Press(keys);
  EXPECT_EQ(game.Options[4], 5);
  StartRecording();
  game.Pict_Paint();
  Press(Tap(Drawn(width + "７", 0.1)));
  Press(Tap(Drawn(width + "６(標準)", 0.1)));
  EXPECT_EQ(game.Options[4], 3);

  struct Move {
    const char* line;
    int16_t to;
    std::vector<int16_t> keys;
  };
  const Move moves[] = {
      {"音楽:1", 7, std::vector<int16_t>(3, VK_DOWN)},
      {"もふの種類:４もふ", 1, std::vector<int16_t>(2, VK_DOWN)},  // round the bottom
      {"ごみもふの量:なし", 6, std::vector<int16_t>(3, VK_UP)},    // round the top
  };
  for (const Move& move : moves) {
    StartRecording();
    game.Pict_Paint();
    keys = Tap(Drawn(move.line));
    EXPECT_EQ(keys, move.keys) << move.line;
    Press(keys);
    EXPECT_EQ(game.OptionCursor, move.to) << move.line;
  }
  EXPECT_TRUE(Tap(Drawn("オリジナルモード")).empty());  // the heading
}

TEST_F(MenuTaps, ScreensThatWaitForSpaceTakeATapAnywhereOnThePlayfield) {
  for (int16_t zoom : {1, 2}) {
    LayOut(zoom);
    const Rect& pict = game.tk.form.Pict.rect;
    const int left = pict.left + kPictBorder, top = pict.top + kPictBorder;
    const int right = left + 320 * zoom - 1, bottom = top + 260 * zoom - 1;
    for (int16_t state : {StageIntro, GameOver, StageClear}) {
      game.State = state;
      EXPECT_EQ(KeysForTap(game, left, top), std::vector<int16_t>{VK_SPACE}) << state;
      EXPECT_EQ(KeysForTap(game, right, bottom), std::vector<int16_t>{VK_SPACE}) << state;
      EXPECT_TRUE(KeysForTap(game, left, top - 1).empty()) << "the panel, " << state;
      EXPECT_TRUE(KeysForTap(game, right + 1, bottom).empty()) << "beside the playfield, " << state;
    }
    for (int16_t state : {Falling, Settling, Vanishing, Ending}) {
      game.State = state;
      EXPECT_TRUE(KeysForTap(game, left + 100, top + 100).empty()) << state;
    }
  }
}

}  // namespace
}  // namespace koromu::test
