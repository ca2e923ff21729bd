// The grid's edges: every cell of rows -3..12 and columns 0..15 is there, one step past any
// edge stops the program naming the cell.
#include <gtest/gtest.h>

#include "game/board.h"

namespace koromu::test {
namespace {

TEST(Grid, HoldsEveryCellOfItsRowsAndColumnsApart) {
  Grid grid;
  int16_t n = 0;
  for (int x = 0; x <= 15; ++x)
    for (int y = -3; y <= 12; ++y) grid(x, y) = n++;
  n = 0;
  for (int x = 0; x <= 15; ++x)
    for (int y = -3; y <= 12; ++y) ASSERT_EQ(grid(x, y), n++) << x << ", " << y;
}

TEST(GridDeathTest, ACellOutsideIsNamedBeforeTheAbort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Grid grid;
  EXPECT_DEATH(grid(16, 0), R"(board cell \(16, 0\) is outside the grid)");
  EXPECT_DEATH(grid(-1, 5), R"(board cell \(-1, 5\))");
  EXPECT_DEATH(grid(4, -4), R"(board cell \(4, -4\))");
  EXPECT_DEATH(grid(4, 13), R"(board cell \(4, 13\))");
}

}  // namespace
}  // namespace koromu::test
