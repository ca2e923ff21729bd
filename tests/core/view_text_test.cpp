// Outlined, centred text and the menu item styles.
#include "tests/core/view_fixture.h"

namespace koromu::test {
namespace {

// The made-up headless face: every character one em of points * 96 / 72 pixels, 5/4 em high.

TEST_F(ViewTest, OutlineIsFourDiagonalCopiesThenTheText) {
  LayOut(1);
  game.DrawText("あいう", 12, 3, Rgb(1, 2, 3), false);
  // em 16: 48 x 20, x = (320 - 48) \ 2 = 136, y = 60 - 10 = 50.
  const std::vector<std::string> expected = {"text 135 49 0 あいう", "text 135 51 0 あいう",
                                             "text 137 49 0 あいう", "text 137 51 0 あいう",
                                             "text 136 50 66051 あいう"};
  EXPECT_EQ(tk.drawLog, expected);
  EXPECT_EQ(tk.fontPoints, 12);
}

TEST_F(ViewTest, WhiteOutlineAndDoubledEverythingAtZoomTwo) {
  LayOut(2);
  game.DrawText("あいう", 12, 3, Rgb(1, 2, 3), true);
  // 24 points, em 32: 96 x 40, x = (640 - 96) \ 2 = 272, y = 120 - 20 = 100, offsets of 2.
  const std::string white = std::to_string(kWhite);
  const std::vector<std::string> expected = {"text 270 98 " + white + " あいう", "text 270 102 " + white + " あいう",
                                             "text 274 98 " + white + " あいう", "text 274 102 " + white + " あいう",
                                             "text 272 100 66051 あいう"};
  EXPECT_EQ(tk.drawLog, expected);
  EXPECT_EQ(tk.fontPoints, 24);
}

struct PlaceCase {
  int16_t zoom, size, row;
  int characters;
  int left, top;
};

class TextPlacement : public ViewTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TextPlacement, CentredWithHalvingThatTruncatesTowardZero) {
  const PlaceCase& c = GetParam();
  LayOut(c.zoom);
  std::string text;
  for (int i = 0; i < c.characters; ++i) text += "W";
  game.DrawText(text, c.size, c.row, kWhite, false);
  ASSERT_EQ(tk.prints.size(), 5u);
  EXPECT_EQ(tk.prints[4].left, c.left);
  EXPECT_EQ(tk.prints[4].top, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPlacement,
    ::testing::Values(
        // size 10: em 13, 16 high. (320 - 39) \ 2 = 140; row 0 is 260 \ 2 = 130.
        PlaceCase{1, 10, 0, 3, 140, 122},
        // size 9: em 12, 15 high, half 7. Row 11 is 220 down.
        PlaceCase{1, 9, 11, 1, 154, 213},
        // 25 x 13 = 325 wider than 320: -5 \ 2 = -2, not -3.
        PlaceCase{1, 10, 0, 25, -2, 122},
        // Zoom 2, size 10 -> 20 points: em 26, 32 high; row 0 is 520 \ 2 = 260.
        PlaceCase{2, 10, 0, 3, 281, 244},
        // Row 5 at zoom 2 is 200 down.
        PlaceCase{2, 10, 5, 25, -5, 184}));

struct MenuCase {
  bool selected, large;
  int points;
  uint32_t colour;
};

class MenuItemStyle : public ViewTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuItemStyle, SizeAndColourByTheTwoFlags) {
  const MenuCase& c = GetParam();
  LayOut(1);
  game.DrawMenuItem("メニュー", c.selected, 7, c.large);
  const std::vector<DrawnLine> expected = {{"メニュー", c.points, 140, c.colour, kBlack}};
  EXPECT_EQ(Lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuItemStyle,
                         ::testing::Values(MenuCase{true, true, 20, kWhite}, MenuCase{false, true, 12, kIdle},
                                           MenuCase{true, false, 12, kWhite}, MenuCase{false, false, 10, kIdle}));

}  // namespace
}  // namespace koromu::test
