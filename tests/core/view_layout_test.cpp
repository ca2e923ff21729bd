// The window's geometry at both zooms.
#include "tests/core/view_fixture.h"

namespace koromu::test {
namespace {

// Checks the control rectangles that LayoutForm leaves in tk.form, and the repaint it makes,
// against worked-out numbers. Most tests go through ViewTest::LayOut, which sets zoom, twips and
// state before the layout. The small-screen tests do those steps by hand on a toolkit of their
// own, and the repaint test does so because LayOut empties the draw log once the layout is done.
struct LayoutCase {
  int16_t zoom;
  Size drawingArea;
  Size pictOutside;
  int clientWidth, windowHeight, pictLeft, panelLeft, bottomTop, lbClearLeft;
};

class LayoutTable : public ViewTest, public ::testing::WithParamInterface<LayoutCase> {};

// The client area is as wide as the wider of the panel (329) and the bordered picture, and the
// narrower one is centred with the half pixel dropped: at zoom 1 the picture starts at (329 - 324)
// / 2 = 2, at zoom 2 the panel at (644 - 329) / 2 = 157.
TEST_P(LayoutTable, MatchesTheDesignedGeometry) {
  const LayoutCase& c = GetParam();
  LayOut(c.zoom);
  const Form& f = tk.form;
  const Size area = tk.surfaceSize(SurfaceId::Pict);
  EXPECT_EQ(area.width, c.drawingArea.width);
  EXPECT_EQ(area.height, c.drawingArea.height);
  EXPECT_EQ(f.Pict.rect.width, c.pictOutside.width);
  EXPECT_EQ(f.Pict.rect.height, c.pictOutside.height);
  EXPECT_EQ(f.clientWidth, c.clientWidth);
  EXPECT_EQ(f.window.width, c.clientWidth + tk.frameAllowance().width);
  EXPECT_EQ(f.window.height, c.windowHeight);
  EXPECT_EQ(f.Pict.rect.left, c.pictLeft);
  EXPECT_EQ(f.Pict.rect.top, 80);
  EXPECT_EQ(f.FrMenu.rect.left, c.panelLeft);
  EXPECT_EQ(f.FrMenu.rect.top, -8);
  for (const Control* bottom : {&f.ImgMofu, &f.LbMofu, &f.LbClear}) EXPECT_EQ(bottom->rect.top, c.bottomTop);
  EXPECT_EQ(f.ImgMofu.rect.left, c.pictLeft);
  EXPECT_EQ(f.LbMofu.rect.left, c.pictLeft + 128);
  // LbClear ends flush with the picture's right edge: 2 + 324 - 145 = 181 at zoom 1 and 0 + 644 -
  // 145 = 499 at zoom 2.
  EXPECT_EQ(f.LbClear.rect.left, c.lbClearLeft);
  // Centred on the 1024 x 768 screen.
  EXPECT_EQ(f.window.left, (1024 - f.window.width) / 2);
  EXPECT_EQ(f.window.top, (768 - c.windowHeight) / 2);
  // Nothing in the panel moves or grows, and the bottom row keeps its sizes.
  EXPECT_EQ(f.PicNext.rect.left, 120);
  EXPECT_EQ(f.PicNext.rect.width, 73);
  EXPECT_EQ(f.LbScore.rect.left, 64);
  EXPECT_EQ(f.LbScore.rect.top, 64);
  EXPECT_EQ(f.FrMenu.rect.width, 329);
  EXPECT_EQ(f.LbClear.rect.width, 145);
  EXPECT_EQ(f.ImgMofu.rect.height, 14);
}

INSTANTIATE_TEST_SUITE_P(BothZooms, LayoutTable,
                         ::testing::Values(LayoutCase{1, {320, 260}, {324, 264}, 329, 400, 2, 0, 352, 181},
                                           LayoutCase{2, {640, 520}, {644, 524}, 644, 660, 0, 157, 612, 499}));

TEST_F(ViewTest, TogglingTheZoomTwiceGivesBackTheSameWindow) {
  LayOut(1);
  // Has to be a copy: a reference would follow the later layouts and compare the form with itself.
  const Form before = tk.form;
  LayOut(2);
  LayOut(1);
  EXPECT_EQ(tk.form.window.left, before.window.left);
  EXPECT_EQ(tk.form.window.width, before.window.width);
  EXPECT_EQ(tk.form.window.height, before.window.height);
  EXPECT_EQ(tk.form.Pict.rect.left, before.Pict.rect.left);
  EXPECT_EQ(tk.form.LbClear.rect.left, before.LbClear.rect.left);
}

TEST_F(ViewTest, LabelFollowsTheVisiblePartOfTheStrip) {
  tk.form.ImgMofu.rect.width = 2 * 16;  // two colours in play
  LayOut(2);
  // The label starts where the strip ends, so the layout must keep the narrowed width and not go
  // back to 128.
  EXPECT_EQ(tk.form.LbMofu.rect.left, 0 + 32);
  EXPECT_EQ(tk.form.ImgMofu.rect.width, 32);
}

TEST_F(ViewTest, MovedWindowIsCentredAgain) {
  LayOut(1);
  tk.form.window.left = 5;
  tk.form.window.top = 700;
  LayOut(1);
  EXPECT_EQ(tk.form.window.left, (1024 - 335) / 2);
  EXPECT_EQ(tk.form.window.top, (768 - 400) / 2);
}

class SmallScreenToolkit : public HeadlessToolkit {
 public:
  SmallScreenToolkit() : HeadlessToolkit(Config{}) {}
  Size screenSize() const override { return {640, 480}; }
};

TEST(LayoutOnSmallScreen, OverhangsEquallyWithTruncatedHalving) {
  SmallScreenToolkit tk;
  Game game(tk);
  game.Zoom = 2;
  game.TwipsX = game.TwipsY = 15;
  game.State = NoState;
  game.LayoutForm();
  // 650 x 660 on 640 x 480: -10 \ 2 and -180 \ 2.
  EXPECT_EQ(tk.form.window.width, 650);
  EXPECT_EQ(tk.form.window.left, -5);
  EXPECT_EQ(tk.form.window.top, -90);
}

TEST(LayoutOnSmallScreen, OddDifferenceTruncatesTowardZero) {
  SmallScreenToolkit tk;
  Game game(tk);
  game.Zoom = 1;
  game.TwipsX = game.TwipsY = 15;
  game.State = NoState;
  game.LayoutForm();
  // 335 wide: (640 - 335) \ 2 = 152.
  EXPECT_EQ(tk.form.window.left, 152);
}

TEST_F(ViewTest, LayoutClearsThenRepaintsTheWholeBoardAtTheNewScale) {
  tk.keepDrawLog = true;
  game.Board(15, 12) = 37;
  game.Zoom = 2;
  game.TwipsX = game.TwipsY = 15;
  game.State = Settling;
  game.LayoutForm();
  ASSERT_FALSE(tk.drawLog.empty());
  EXPECT_EQ(tk.drawLog.front(), "clear Pict");
  const auto tiles = TileLines();
  ASSERT_EQ(tiles.size(), 208u);
  EXPECT_EQ(tiles.front(), "tile 0 0 0 0 40");
  // Code 37 is 2 * 16 + 5: column 5, row 2 of a sheet with 20-pixel tiles, giving 100 and 40. Cell
  // (15, 12) lands at 40 pixels a cell.
  EXPECT_EQ(tiles.back(), "tile 100 40 600 480 40");
}

}  // namespace
}  // namespace koromu::test
