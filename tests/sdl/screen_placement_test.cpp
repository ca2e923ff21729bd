// The window image on the screen surface: whole factors that fit, centred, each image pixel a
// square block, and only the part asked for.
#include "sdl/screen_placement.h"

#include <gtest/gtest.h>

#include "sdl/sdl_surface.h"

namespace koromu {
namespace {

TEST(ScreenPlacement, TheLargestWholeFactorThatFitsCentredAndNeverBelowOne) {
  const struct {
    Size image, screen;
    int factor, left, top;
  } cases[] = {
      {{329, 369}, {1024, 768}, 2, 183, 15},   // zoom 1 on Xvfb's screen
      {{644, 629}, {1024, 768}, 1, 190, 69},   // zoom 2 fits once
      {{329, 369}, {1920, 1080}, 2, 631, 171}, // the height decides
      {{644, 629}, {3840, 2160}, 3, 954, 136},
      {{644, 629}, {640, 480}, 1, -2, -74},    // too large: unscaled, centred, cut
  };
  for (const auto& c : cases) {
    const ScreenPlacement p = ScreenPlacement::Fullscreen(c.image, c.screen);
    EXPECT_EQ(p.factor, c.factor) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(p.left, c.left) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(p.top, c.top) << c.screen.width << "x" << c.screen.height;
  }
}

Uint32 At(const SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

TEST(ScreenPlacement, EachImagePixelBecomesABlockAndOnlyTheAreaIsTouched) {
  SurfacePtr image = MakeSurface(7, 5), screen = MakeSurface(40, 30);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x] = 1 + y * 7 + x;
  const ScreenPlacement place{3, 4, 2};
  const SDL_Rect shown = ShowOnScreen(image.get(), {2, 1, 3, 2}, screen.get(), place);
  EXPECT_EQ(shown.x, 4 + 6);
  EXPECT_EQ(shown.y, 2 + 3);
  EXPECT_EQ(shown.w, 9);
  EXPECT_EQ(shown.h, 6);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= shown.x && x < shown.x + shown.w && y >= shown.y && y < shown.y + shown.h;
      const Uint32 want = inside ? 1 + ((y - 2) / 3) * 7 + (x - 4) / 3 : 0;
      ASSERT_EQ(At(screen.get(), x, y), want) << x << "," << y;
    }
  // Cut at the screen's edges.
  const SDL_Rect cut = ShowOnScreen(image.get(), {0, 0, 7, 5}, screen.get(), ScreenPlacement{6, -3, 10});
  EXPECT_EQ(cut.x, 0);
  EXPECT_EQ(cut.y, 10);
  EXPECT_EQ(cut.w, 39);
  EXPECT_EQ(cut.h, 20);
  EXPECT_EQ(At(screen.get(), 0, 10), 1u);
  EXPECT_EQ(At(screen.get(), 3, 29), 1 + 3 * 7 + 1u);
}

}  // namespace
}  // namespace koromu
