// The real game drawn through the real window layer (offscreen video): each screen at both
// zooms saved as a PNG under the build folder for a look, with the places the layout fixes checked.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/game.h"
#include "sdl/sdl_toolkit.h"
#include "sdl/window_composer.h"
#include "tests/sdl/offscreen_video.h"

namespace koromu {
namespace {

SDL_Color ColorAt(const SDL_Surface* s, int x, int y) {
  SDL_Color c{};
  SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c.r, &c.g, &c.b);
  return c;
}

// Pixels of exactly this colour in a band of rows of the playfield's drawing area.
int CountColour(const SDL_Surface* s, const Form& form, int top, int bottom, SDL_Color want) {
  const int left = form.Pict.rect.left + kPictBorder, right = form.Pict.rect.left + form.Pict.rect.width - kPictBorder;
  int n = 0;
  for (int y = std::max(0, top); y < std::min(s->h, bottom); ++y)
    for (int x = left; x < right; ++x) {
      const SDL_Color c = ColorAt(s, x, y);
      if (c.r == want.r && c.g == want.g && c.b == want.b) ++n;
    }
  return n;
}

class SdlScreenshot : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { StartOffscreenVideo(); }
  static void TearDownTestSuite() { StopOffscreenVideo(); }
  void SetUp() override {
    zoom = GetParam();
    tk = std::make_unique<SdlToolkit>(SdlToolkit::Config{KOROMU_SOURCE_DIR "/", 1}, LoadArtwork());
    game = std::make_unique<Game>(*tk);
    game->ProgressOverride = Progress{0, zoom};
    game->Form_Load();
  }
  const SDL_Surface* shoot(const std::string& name) {
    tk->presentIfChanged();
    const auto folder = std::filesystem::path(KOROMU_BINARY).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + "-zoom" + std::to_string(zoom) + ".png");
    EXPECT_EQ(IMG_SavePNG(const_cast<SDL_Surface*>(tk->frame()), file.c_str()), 0) << file;
    return tk->frame();
  }
  // The playfield's drawing area starts here in the window.
  int pictTop() const { return 80 + kPictBorder; }

  int zoom = 1;
  std::unique_ptr<SdlToolkit> tk;
  std::unique_ptr<Game> game;
};

TEST_P(SdlScreenshot, TitleStageIntroAndOptionMenu) {
  const SDL_Surface* title = shoot("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->w, zoom == 1 ? 329 : 644);
  EXPECT_EQ(title->h, zoom == 1 ? 369 : 629);
  EXPECT_TRUE(ColorAt(title, 1, 1).r == kPanelGrey.r);
  // The green title half has its middle at row 3: 60 pixels down per zoom.
  const int row3 = pictTop() + 60 * zoom;
  EXPECT_GT(CountColour(title, tk->form, row3 - 12 * zoom, row3 + 12 * zoom, {0, 192, 0, 255}), 20 * zoom * zoom);
  EXPECT_EQ(CountColour(title, tk->form, pictTop() + 20 * zoom, row3 - 26 * zoom, {0, 192, 0, 255}), 0);

  game->Pict_KeyDown(32, 0);  // stage mode: the introduction on black
  ASSERT_EQ(game->State, 1);
  const SDL_Surface* intro = shoot("stage-intro");
  const int row5 = pictTop() + 100 * zoom;
  EXPECT_GT(CountColour(intro, tk->form, row5 - 8 * zoom, row5 + 8 * zoom, {255, 255, 255, 255}), 20 * zoom * zoom);
  EXPECT_EQ(CountColour(intro, tk->form, pictTop(), pictTop() + 60 * zoom, {255, 255, 255, 255}), 0);
  EXPECT_FALSE(tk->form.LbStage.caption.empty());

  game->Pict_KeyDown(27, 0);  // back to the title, then down past "continue" to original mode
  ASSERT_EQ(game->State, 0);
  game->Pict_KeyDown(40, 0);
  game->Pict_KeyDown(40, 0);
  ASSERT_EQ(game->TitleCursor, 2);
  game->Pict_KeyDown(32, 0);
  ASSERT_EQ(game->State, 8);
  const SDL_Surface* options = shoot("option-menu");
  // The heading at row 2 is white, the unselected lines below it light blue.
  const int row2 = pictTop() + 40 * zoom;
  EXPECT_GT(CountColour(options, tk->form, row2 - 8 * zoom, row2 + 8 * zoom, {255, 255, 255, 255}), 20 * zoom * zoom);
  const int row6 = pictTop() + 120 * zoom;
  EXPECT_GT(CountColour(options, tk->form, row6 - 5 * zoom, row6 + 5 * zoom, {128, 192, 240, 255}), 10 * zoom * zoom);
}

// Composing only the changed parts of the window gives, after every event, exactly the window
// composed whole: through the menus, a stage played by falling and settling, and the ending.
TEST_P(SdlScreenshot, TheWindowComposedInPartsIsTheWindowComposedWhole) {
  const SDL_Surface* frame = tk->frame();
  auto sameAsWhole = [&](const std::string& after) {
    tk->presentIfChanged();
    frame = tk->frame();
    const std::size_t bytes = static_cast<std::size_t>(frame->pitch) * frame->h;
    const std::vector<Uint8> parts(static_cast<const Uint8*>(frame->pixels),
                                   static_cast<const Uint8*>(frame->pixels) + bytes);
    tk->present();
    ASSERT_EQ(std::memcmp(parts.data(), frame->pixels, bytes), 0) << "after " << after;
  };
  auto press = [&](int16_t key, const std::string& name) {
    game->Pict_KeyDown(key, 0);
    sameAsWhole(name);
  };
  auto ticks = [&](int n, const std::string& name) {
    for (int i = 0; i < n; ++i) {
      game->Timer1_Timer();
      sameAsWhole(name + " tick " + std::to_string(i));
    }
  };
  sameAsWhole("start");
  press(40, "down on the title");
  press(32, "options");
  press(40, "down in the options");
  press(39, "a value changed");
  press(27, "back to the title");
  press(38, "up on the title");
  press(32, "stage 1");
  ticks(60, "the introduction");
  ASSERT_GE(game->State, 2);  // the stage is under way
  for (int16_t key : {37, 37, 38, 32, 16, 16, 39}) press(key, "a key while falling");
  ticks(400, "play");
  game->Pict_KeyDown(27, 0);
  game->ContinueStage = 48;
  game->TitleCursor = 1;
  press(32, "the ending");
  ASSERT_EQ(game->State, 7);
  ticks(120, "the ending");
}

INSTANTIATE_TEST_SUITE_P(BothZooms, SdlScreenshot, ::testing::Values(1, 2));

}  // namespace
}  // namespace koromu
