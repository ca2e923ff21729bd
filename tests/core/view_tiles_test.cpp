// Tile copies onto the playfield and the next pair in the preview box.
#include "tests/core/view_fixture.h"

namespace koromu::test {
namespace {

// Checks the single log lines that DrawTile and DrawNextPair produce for given codes, cells and
// colours. LayOut runs first in each test, since it sets the zoom, resets the state and empties
// the log; the state and the preview fields are filled in after it. A log line gives the source
// place on the sheet, then the target place and the tile's size on screen.
struct TileCase {
  int16_t zoom, code, x, y;
  const char* expected;
};

class TileCopies : public ViewTest, public ::testing::WithParamInterface<TileCase> {};

// The source is (code % 16, code / 16) times 20 at either zoom; the target and its size grow with
// the zoom. Code 2 * 16 + 5 at cell (15, 12) and zoom 2 reads from 100, 40 and lands at 600, 480,
// 40 wide. Rows above the area are passed on with a negative y.
TEST_P(TileCopies, SheetPlaceFromTheCodeAndCellScaledByZoom) {
  const TileCase& c = GetParam();
  LayOut(c.zoom);
  game.DrawTile(c.code, c.x, c.y);
  ASSERT_EQ(tk.drawLog.size(), 1u);
  EXPECT_EQ(tk.drawLog[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileCopies,
    ::testing::Values(TileCase{1, TileEmpty, 0, 0, "tile 0 0 0 0 20"},
                      TileCase{1, TileGap, 3, 4, "tile 20 0 60 80 20"},
                      TileCase{1, 15, 7, 2, "tile 300 0 140 40 20"},           // face of colour 8
                      TileCase{1, 8 * 16 + 15, 15, 12, "tile 300 160 300 240 20"},  // grey, all links
                      TileCase{2, 2 * 16 + 5, 15, 12, "tile 100 40 600 480 40"},    // last cell at 2x
                      TileCase{2, 16, 1, -1, "tile 0 20 40 -40 40"},               // wholly above the area
                      TileCase{1, 16, 4, -3, "tile 0 20 80 -60 20"}));

struct PreviewCase {
  int16_t state;
  bool showNext;
  bool shown;
};

class PreviewByState : public ViewTest, public ::testing::WithParamInterface<PreviewCase> {};

// The pivot's top edge is at half the box height, 30, and the child is one tile higher, at 10,
// which centres the two-tile pair. With no pair to show, the box is cleared instead.
TEST_P(PreviewByState, PairOnlyInPlayingStatesWithThePreviewOn) {
  const PreviewCase& c = GetParam();
  LayOut(1);
  game.State = c.state;
  game.ShowNext = c.showNext;
  game.NextPivotColor = 1;
  game.NextChildColor = 3;
  game.DrawNextPair();
  // 69 x 61 inside the border: px = 49 \ 2, py = 61 \ 2; the child sits on the pivot.
  const std::vector<std::string> pair = {"next 160 0 24 30 20", "next 0 60 24 10 20"};
  const std::vector<std::string> blank = {"clear PicNext"};
  EXPECT_EQ(tk.drawLog, c.shown ? pair : blank);
}

INSTANTIATE_TEST_SUITE_P(
    States, PreviewByState,
    ::testing::Values(PreviewCase{NoState, true, false}, PreviewCase{Title, true, false},
                      PreviewCase{StageIntro, true, false}, PreviewCase{Falling, true, true},
                      PreviewCase{Settling, true, true}, PreviewCase{Vanishing, true, true},
                      PreviewCase{GameOver, true, true}, PreviewCase{StageClear, true, true},
                      PreviewCase{Ending, true, false}, PreviewCase{OptionMenu, true, false},
                      PreviewCase{Falling, false, false}, PreviewCase{StageClear, false, false}));

// The target places equal those at zoom 1 and the tiles stay 20 pixels, because the panel holding
// the box does not grow.
TEST_F(ViewTest, PreviewStaysOneToOneAtZoomTwo) {
  LayOut(2);
  game.State = Falling;
  game.ShowNext = true;
  game.NextPivotColor = 8;
  game.NextChildColor = 8;
  game.DrawNextPair();
  const std::vector<std::string> expected = {"next 300 0 24 30 20", "next 0 160 24 10 20"};
  EXPECT_EQ(tk.drawLog, expected);
}

// The box is resized after the layout, so the position must come from its current size. The
// child's top is 23 - 20 = 3.
TEST_F(ViewTest, PreviewCentresInWhateverBoxItHas) {
  LayOut(1);
  tk.form.PicNext.rect.width = 80;  // 76 inside: (76 - 20) \ 2 = 28
  tk.form.PicNext.rect.height = 50;  // 46 inside: 23
  game.State = Settling;
  game.ShowNext = true;
  game.NextPivotColor = 2;
  game.NextChildColor = 5;
  game.DrawNextPair();
  const std::vector<std::string> expected = {"next 180 0 28 23 20", "next 0 100 28 3 20"};
  EXPECT_EQ(tk.drawLog, expected);
}

}  // namespace
}  // namespace koromu::test
