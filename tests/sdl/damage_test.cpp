// The changed rectangles of a picture: nothing drawn is ever left out, and a repaint cell by
// cell stays one rectangle.
#include "sdl/damage.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace koromu {
namespace {

// Sixteen cells of 40 make the width of 640 and thirteen the height of 520, so the joined
// rectangle must fit the board exactly.
TEST(Damage, ABoardPaintedCellByCellIsOneRectangle) {
  Damage damage;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 16; ++x) damage.add({x * 40, y * 40, 40, 40});
  ASSERT_EQ(damage.rects().size(), 1u);
  const SDL_Rect all = damage.rects()[0];
  EXPECT_EQ(all.x, 0);
  EXPECT_EQ(all.y, 0);
  EXPECT_EQ(all.w, 640);
  EXPECT_EQ(all.h, 520);
  // Neither an empty rectangle nor one already covered may lengthen the list.
  damage.add({0, 0, 0, 40});
  damage.add({100, 100, 20, 20});
  EXPECT_EQ(damage.rects().size(), 1u);
}

TEST(Damage, EveryPixelDrawnIsCoveredAndTheListStaysShort) {
  // The fixed seed makes each run draw the same rectangles, so a failure can be repeated.
  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    Damage damage;
    std::vector<bool> drawn(100 * 80, false);
    const int count = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      // The largest values give 89 + 10 = 99 and 69 + 10 = 79, so every rectangle stays within the
      // 100 by 80 map.
      const int x = static_cast<int>(random() % 90), y = static_cast<int>(random() % 70);
      const int w = 1 + static_cast<int>(random() % 10), h = 1 + static_cast<int>(random() % 10);
      damage.add({x, y, w, h});
      for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) drawn[py * 100 + px] = true;
    }
    // Up to 60 rectangles are added, so the list has to join some to stay within 32.
    EXPECT_LE(damage.rects().size(), 32u);
    for (int py = 0; py < 80; ++py)
      for (int px = 0; px < 100; ++px) {
        // Covering a pixel nobody drew is allowed; missing a drawn one is not.
        if (!drawn[py * 100 + px]) continue;
        const SDL_Rect pixel{px, py, 1, 1};
        bool covered = false;
        for (const SDL_Rect& r : damage.rects()) covered = covered || RectInside(pixel, r);
        ASSERT_TRUE(covered) << "round " << round << " pixel " << px << "," << py;
      }
  }
}

}  // namespace
}  // namespace koromu
