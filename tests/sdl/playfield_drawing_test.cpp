// The playfield as the window draws it (only the cells that changed, a caption printed again
// blended again alone where the tiles under it stayed, the rendering not shown drawn only when
// it is shown) is pixel for pixel the playfield drawn at once, every tile copied and every text
// blended as it comes into both renderings: through the ending, and through a game played with
// random keys (pairs moved and turned, chains, game over), at both zooms.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "game/game.h"
#include "sdl/printed_text.h"
#include "sdl/scaled_sheet.h"
#include "sdl/sdl_toolkit.h"
#include "tests/sdl/offscreen_video.h"

namespace koromu {
namespace {

// The window's toolkit, drawing every drawing on the playfield at once beside it as well.
class CheckedToolkit : public SdlToolkit {
 public:
  CheckedToolkit()
      : SdlToolkit(Config{KOROMU_SOURCE_DIR "/", 1}, LoadArtwork()), art_(LoadArtwork()),
        sheets_{ScaledSheet(std::move(art_.tiles)), ScaledSheet(std::move(art_.symbolTiles))} {}

  void clearSurface(SurfaceId id) override {
    SdlToolkit::clearSurface(id);
    if (id == SurfaceId::Pict && sized())
      for (SurfacePtr& look : atOnce_) SDL_FillRect(look.get(), nullptr, 0);
  }
  void copyTile(SurfaceId id, int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize) override {
    SdlToolkit::copyTile(id, srcLeft, srcTop, dstLeft, dstTop, dstSize);
    if (id != SurfaceId::Pict || !sized()) return;
    for (int look = 0; look < kLooks; ++look)
      sheets_[look].copy(srcLeft, srcTop, atOnce_[look].get(), dstLeft, dstTop, dstSize, whole());
  }
  void setFontSize(int points) override {
    SdlToolkit::setFontSize(points);
    faces_.setPlayfieldPoints(points);
  }
  void printText(int left, int top, std::string_view utf8, uint32_t rgb) override {
    SdlToolkit::printText(left, top, utf8, rgb);
    if (!sized()) return;
    const SDL_Color c = ColorFromRgb(rgb);
    for (SurfacePtr& look : atOnce_)
      BlendInk(*printed_.ink(faces_, utf8), SDL_MapRGB(look->format, c.r, c.g, c.b), look.get(), left, top, whole());
  }

  // Where the rendering shown differs from the playfield drawn at once, or "".
  std::string difference() {
    const SDL_Surface* shown = surface(SurfaceId::Pict);
    const SDL_Surface* expected = atOnce_[showingSymbols() ? 1 : 0].get();
    if (!shown || !expected || shown->w != expected->w || shown->h != expected->h) return "no playfield of that size";
    for (int y = 0; y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) {
        const auto at = [&](const SDL_Surface* s) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF; };
        if (at(shown) != at(expected)) return "at " + std::to_string(x) + "," + std::to_string(y);
      }
    return "";
  }

 private:
  // New surfaces, black, whenever the playfield's size changes, as the window makes them.
  bool sized() {
    const Size size = surfaceSize(SurfaceId::Pict);
    if (atOnce_[0] && atOnce_[0]->w == size.width && atOnce_[0]->h == size.height) return true;
    for (SurfacePtr& look : atOnce_) look = MakeSurface(size.width, size.height);
    return atOnce_[0] != nullptr;
  }
  SDL_Rect whole() const { return {0, 0, atOnce_[0]->w, atOnce_[0]->h}; }

  Artwork art_;
  ScaledSheet sheets_[kLooks];
  SurfacePtr atOnce_[kLooks];
  TextFaces faces_;
  PrintedText printed_;
};

class PlayfieldDrawn : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { StartOffscreenVideo(); }
  static void TearDownTestSuite() { StopOffscreenVideo(); }

  void start(int continueStage) {
    game_.ProgressOverride = Progress{continueStage, GetParam()};
    game_.Form_Load();
    expectSame("the title");
  }

  // Compared after every event, the symbols' rendering every seventh time, after several events
  // unseen.
  void expectSame(const std::string& when) {
    tk_.presentIfChanged();
    const bool symbols = ++checks_ % 7 == 0;
    tk_.showSymbols(symbols);
    const std::string difference = tk_.difference();
    tk_.showSymbols(false);
    ASSERT_EQ(difference, "") << when << " (state " << game_.State << ", pattern " << game_.EndingPattern << ")"
                              << (symbols ? ", with symbols" : "");
  }
  void key(int16_t code) {
    game_.Pict_KeyDown(code, 0);
    ASSERT_NO_FATAL_FAILURE(expectSame("key " + std::to_string(code)));
  }
  void tick(int n) {
    game_.Timer1_Timer();
    ASSERT_NO_FATAL_FAILURE(expectSame("tick " + std::to_string(n)));
  }

  CheckedToolkit tk_;
  Game game_{tk_};
  int checks_ = 0;
};

TEST_P(PlayfieldDrawn, ThroughTheEndingAsDrawnAtOnce) {
  // The stage after the shipped list's last one is the ending: continue from it.
  ASSERT_NO_FATAL_FAILURE(start(48));
  ASSERT_NO_FATAL_FAILURE(key(VK_DOWN));
  ASSERT_NO_FATAL_FAILURE(key(VK_SPACE));
  ASSERT_EQ(game_.State, Ending);
  for (int n = 0; n < 3000; ++n) ASSERT_NO_FATAL_FAILURE(tick(n));  // a thousand frames: every pattern
}

TEST_P(PlayfieldDrawn, ThroughAGamePlayedWithRandomKeysAsDrawnAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start(0));
  ASSERT_NO_FATAL_FAILURE(key(VK_SPACE));  // stage mode from stage 1
  std::mt19937 random(20240611);
  const int16_t keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_Z, VK_X, VK_SPACE, VK_SHIFT};
  int chains = 0;
  for (int n = 0; n < 6000; ++n) {
    if (random() % 4 == 0) {
      ASSERT_NO_FATAL_FAILURE(key(keys[random() % std::size(keys)]));
    }
    ASSERT_NO_FATAL_FAILURE(tick(n));
    chains += game_.State == Vanishing && game_.Chain > 0;
  }
  EXPECT_GT(chains, 0) << "no chain message was drawn";
}

INSTANTIATE_TEST_SUITE_P(Zooms, PlayfieldDrawn, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "zoom" + std::to_string(info.param); });

}  // namespace
}  // namespace koromu
