// What the rules draw between full repaints: the pair's cells, the blink and the chain messages.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/core/rules_well.h"

namespace koromu::test {
namespace {

// The defaulted comparison lets whole vectors of draws be compared, so the tests check the order
// of drawing as well as the tiles.
struct TileDraw {
  int code, x, y;
  bool operator==(const TileDraw&) const = default;
  auto operator<=>(const TileDraw&) const = default;
};

// The playfield tile draws of the log, read back as (code, cell), at zoom 1.
std::vector<TileDraw> TileDraws(const std::vector<std::string>& log) {
  std::vector<TileDraw> draws;
  for (const std::string& entry : log) {
    std::istringstream in(entry);
    std::string kind;
    int sx, sy, dx, dy, size;
    // Entries of another shape, such as texts, either fail to parse or have another first word,
    // and both are skipped.
    if (!(in >> kind >> sx >> sy >> dx >> dy >> size) || kind != "tile") continue;
    // The tile sheet has 16 tiles of 20 pixels in a row. A source of (0, 80) gives 80 / 20 * 16 +
    // 0 = 64, and a target of (140, 100) is cell (7, 5).
    draws.push_back({sy / 20 * 16 + sx / 20, dx / 20, dy / 20});
  }
  return draws;
}

// Keeps the order of drawing, so the last text is the one lying on top.
std::vector<std::string> Texts(const std::vector<std::string>& log) {
  std::vector<std::string> texts;
  for (const std::string& entry : log)
    if (entry.rfind("text ", 0) == 0) texts.push_back(entry);
  return texts;
}

// Both old cells are erased before either blob is drawn. The order matters because old and new
// cells can overlap: here the pivot stays at (7, 5), and erasing later would wipe it.
TEST(PairDrawing, EachKeyErasesAndRedrawsOnlyThePairsTwoCells) {
  Well w(6);
  w.Pair(7, 5, 0, 3, 4);
  // The log is switched on only after the pair is set up, so that the setup's own draws do not
  // count.
  w.tk.keepDrawLog = true;
  w.game.FallingKeyDown(VK_X);
  EXPECT_EQ(TileDraws(w.tk.drawLog), (std::vector<TileDraw>{{0, 7, 5}, {0, 7, 4}, {FaceTile(3), 7, 5}, {48 + 16, 8, 5}}));
  w.tk.drawLog.clear();
  w.game.FallTick();  // DropCounter was left at DropWait - 1: this tick steps
  EXPECT_EQ(TileDraws(w.tk.drawLog), (std::vector<TileDraw>{{0, 7, 5}, {0, 8, 5}, {FaceTile(3), 7, 6}, {64, 8, 6}}));
}

TEST(Blink, DrawsOnlyTheMarkedCellsShownOnOddCountsAndBlackOnEven) {
  Well w(3);  // columns 6..8
  w.Fill({"b..",
          "r*.",
          "rrr",
          "*bb"});
  w.game.Board(6, 8) = 32;
  // The reds at (6, 9), (6, 10), (7, 10) and (8, 10) make the group; the blues stay unmarked.
  w.game.CheckVanish();  // four reds with the two garbage blobs touching them
  ASSERT_EQ(w.game.State, Vanishing);
  const std::set<std::pair<int, int>> marked = {{6, 9}, {6, 10}, {7, 10}, {8, 10}, {7, 9}, {6, 11}};
  w.tk.keepDrawLog = true;
  // Stops at nine because the tenth tick ends the blink and repaints the whole field.
  for (int tick = 1; tick <= 9; ++tick) {
    w.tk.drawLog.clear();
    w.game.VanishTick();
    std::set<std::pair<int, int>> drawn;
    for (const TileDraw& d : TileDraws(w.tk.drawLog)) {
      drawn.insert({d.x, d.y});
      const int code = w.game.DropCounter % 2 ? w.game.Board(d.x, d.y) : 0;
      EXPECT_EQ(d.code, code) << "tick " << tick << " at " << d.x << "," << d.y;
    }
    EXPECT_EQ(drawn, marked) << "tick " << tick;
    // The set above hides a cell drawn twice, so the number of draws is checked too.
    EXPECT_EQ(TileDraws(w.tk.drawLog).size(), marked.size()) << "each marked cell once";
  }
}

// The size grows by 2 points for each link of the chain, from 10 up to 18, where it stays: 4 and 9
// earlier links give the same message.
TEST(ChainMessages, ShownEveryBlinkTickInWhiteWithTheirSizes) {
  struct Case {
    int chainBefore;
    std::string text;
    int size;
  };
  const Case cases[] = {{0, "えいっ！", 10},
                        {1, "うりゃっ！！", 12},
                        {2, "とぉっ！！！", 14},
                        {3, "うっし！！！！", 16},
                        {4, "どすこーーーい！！！！！", 18},
                        {9, "どすこーーーい！！！！！", 18}};
  for (const Case& c : cases) {
    Well w(2);
    w.Fill({"r.", "r.", "r.", "r."});
    w.game.Chain = static_cast<int16_t>(c.chainBefore);
    w.game.CheckVanish();
    w.tk.keepDrawLog = true;
    for (int tick = 1; tick <= 10; ++tick) {
      w.tk.drawLog.clear();
      w.game.VanishTick();
      const auto texts = Texts(w.tk.drawLog);
      ASSERT_FALSE(texts.empty()) << c.text << " tick " << tick;
      // A text entry ends with its colour and then its words. Only the last entry is checked, so
      // other texts may be drawn beneath it.
      const std::string white = " " + std::to_string(Rgb(255, 255, 255)) + " " + c.text;
      EXPECT_TRUE(texts.back().ends_with(white)) << texts.back();
      EXPECT_EQ(w.tk.fontPoints, c.size) << c.text;
    }
    EXPECT_EQ(w.game.State, Settling);
    // The log was cleared before the tenth tick, so these 16 * 13 = 208 tiles belong to that tick
    // alone.
    EXPECT_EQ(TileDraws(w.tk.drawLog).size(), 16u * 13u) << "the last tick repaints under the message";
  }
}

TEST(ChainMessages, NoneWhileTheStageOpens) {
  Well w(2);
  w.Fill({"r.", "r.", "r.", "r."});
  // A negative score marks the opening of the stage, where groups still vanish but without a
  // message.
  w.game.Score = -1;
  w.game.CheckVanish();
  w.tk.keepDrawLog = true;
  // The log is not cleared between ticks, so the check covers all ten.
  for (int tick = 1; tick <= 10; ++tick) w.game.VanishTick();
  EXPECT_TRUE(Texts(w.tk.drawLog).empty());
}

TEST(Landing, RedrawsTheJoinedNeighbourThenRepaintsThenThePivot) {
  Well w(6);
  w.Fill({"..r..."});
  w.Pair(7, 10, 0, 1, 2);
  w.tk.keepDrawLog = true;
  w.game.FallTick();
  const auto draws = TileDraws(w.tk.drawLog);
  ASSERT_GE(draws.size(), 2u + 16u * 13u);
  // The red below gains its upward link and is drawn before the repaint starts.
  EXPECT_EQ(draws.front(), (TileDraw{16 + LinkUp, 7, 11}));
  // After the landing's own repaint and the pivot's redraw comes Settling's repaint.
  EXPECT_EQ(draws[1 + 16 * 13 + 2], (TileDraw{16 + LinkDown, 7, 10}));
}

}  // namespace
}  // namespace koromu::test
