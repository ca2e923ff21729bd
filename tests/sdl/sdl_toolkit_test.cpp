// The real window layer on SDL's offscreen video driver: pixels read back from the surfaces and
// the composed window.
#include "sdl/sdl_toolkit.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "sdl/window_composer.h"
#include "tests/sdl/offscreen_video.h"

namespace koromu {
namespace {

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
}

SDL_Color ColorAt(const SDL_Surface* s, int x, int y) {
  SDL_Color c{};
  SDL_GetRGB(PixelAt(s, x, y), s->format, &c.r, &c.g, &c.b);
  return c;
}

bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A sheet where every pixel tells its own place: red = x mod 256, green = y, blue = `blue` + x / 256.
// The symbols' sheet is the same with another blue.
constexpr int kPlainBlue = 100, kSymbolBlue = 200;

SurfacePtr PlaceSheet(int blue) {
  SurfacePtr sheet = MakeSurface(320, 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x)
      static_cast<Uint32*>(sheet->pixels)[y * sheet->pitch / 4 + x] =
          SDL_MapRGB(sheet->format, x % 256, y, blue + x / 256);
  return sheet;
}

SDL_Color SheetColor(int x, int y, int blue = kPlainBlue) {
  return SDL_Color{static_cast<Uint8>(x % 256), static_cast<Uint8>(y), static_cast<Uint8>(blue + x / 256), 255};
}

// An opaque strip of one colour, so its visible part is plain to see against the panel.
SurfacePtr OpaqueStrip(SDL_Color c) {
  SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, 128, 14, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(strip.get(), nullptr, SDL_MapRGBA(strip->format, c.r, c.g, c.b, 255));
  SDL_SetSurfaceBlendMode(strip.get(), SDL_BLENDMODE_BLEND);
  return strip;
}

constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

// The form as the layout leaves it at zoom 2.
void LayOutZoom2(Form& f) {
  f.Pict.rect = {0, 80, 644, 524};
  f.FrMenu.rect.left = 157;
  f.clientWidth = 644;
  f.window = {187, 54, 650, 660};
  f.ImgMofu.rect = {0, 612, 128, 14};
  f.LbMofu.rect.left = 128;
  f.LbMofu.rect.top = 612;
  f.LbClear.rect.left = 499;
  f.LbClear.rect.top = 612;
}

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right and bottom inclusive
  bool empty() const { return right < 0; }
};

Box LitPixels(const SDL_Surface* s) {
  Box box;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (PixelAt(s, x, y) != 0) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

class SdlToolkitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartOffscreenVideo(); }
  static void TearDownTestSuite() { StopOffscreenVideo(); }
  void SetUp() override {
    Artwork art;
    art.tiles = PlaceSheet(kPlainBlue);
    art.strip = OpaqueStrip(kRed);
    art.symbolTiles = PlaceSheet(kSymbolBlue);
    art.symbolStrip = OpaqueStrip(kGreen);
    tk = std::make_unique<SdlToolkit>(SdlToolkit::Config{"/tmp/", 7}, std::move(art));
    LayOutZoom2(tk->form);
    tk->applyLayout();
    tk->clearSurface(SurfaceId::Pict);
    tk->clearSurface(SurfaceId::PicNext);
  }
  const SDL_Surface* pict() const { return tk->surface(SurfaceId::Pict); }

  std::unique_ptr<SdlToolkit> tk;
};

TEST_F(SdlToolkitTest, SurfacesAndWindowTakeTheirSizesFromTheForm) {
  ASSERT_NE(pict(), nullptr);
  EXPECT_EQ(pict()->w, 640);
  EXPECT_EQ(pict()->h, 520);
  EXPECT_EQ(tk->surface(SurfaceId::PicNext)->w, 69);
  EXPECT_EQ(tk->surface(SurfaceId::PicNext)->h, 61);
  int w = 0, h = 0;
  SDL_GetWindowSize(tk->window(), &w, &h);
  EXPECT_EQ(w, 644);
  EXPECT_EQ(h, 629);
  EXPECT_EQ(tk->frameAllowance().width, 650 - 644);
  EXPECT_EQ(tk->frameAllowance().height, 660 - 629);
}

// SDL starts with text input on, which would hand the keys to a desktop input method first.
TEST_F(SdlToolkitTest, TextInputIsOffOnceTheWindowExistsAndStaysOffWhileItIsShownAndLaidOut) {
  EXPECT_FALSE(SDL_IsTextInputActive());
  tk->showWindow();
  tk->applyLayout();
  tk->present();
  SDL_PumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlToolkitTest, TileCopyAtZoom2IsNearestNeighbourAndCoversExactlyItsSquare) {
  // Column 15, row 12 at zoom 2 from the sheet tile at (40, 20).
  tk->copyTile(SurfaceId::Pict, 40, 20, 600, 480, 40);
  for (int dy = 0; dy < 40; ++dy)
    for (int dx = 0; dx < 40; ++dx)
      ASSERT_TRUE(Same(ColorAt(pict(), 600 + dx, 480 + dy), SheetColor(40 + dx / 2, 20 + dy / 2))) << dx << "," << dy;
  const Box lit = LitPixels(pict());
  EXPECT_EQ(lit.left, 600);
  EXPECT_EQ(lit.top, 480);
  EXPECT_EQ(lit.right, 639);
  EXPECT_EQ(lit.bottom, 519);
}

TEST_F(SdlToolkitTest, TileCopyIsClippedAtEveryEdge) {
  tk->copyTile(SurfaceId::Pict, 300, 160, -10, -30, 40);  // the sheet's last tile, hanging off the top left
  EXPECT_TRUE(Same(ColorAt(pict(), 0, 0), SheetColor(305, 175)));
  EXPECT_TRUE(Same(ColorAt(pict(), 29, 9), SheetColor(319, 179)));
  EXPECT_EQ(PixelAt(pict(), 30, 0), 0u);
  EXPECT_EQ(PixelAt(pict(), 0, 10), 0u);
  tk->copyTile(SurfaceId::Pict, 0, 0, 630, 510, 20);  // off the bottom right
  EXPECT_TRUE(Same(ColorAt(pict(), 639, 519), SheetColor(9, 9)));
  // A preview tile stays 20 x 20 and 1:1.
  tk->copyTile(SurfaceId::PicNext, 60, 40, 5, 5, 20);
  const SDL_Surface* next = tk->surface(SurfaceId::PicNext);
  EXPECT_TRUE(Same(ColorAt(next, 5, 5), SheetColor(60, 40)));
  EXPECT_TRUE(Same(ColorAt(next, 24, 24), SheetColor(79, 59)));
  EXPECT_EQ(PixelAt(next, 25, 24), 0u);
}

// A tile drawn again where it already shows is skipped; whatever drew over it in between
// makes it drawn in full again.
TEST_F(SdlToolkitTest, ATileDrawnOverIsDrawnAgain) {
  const std::pair<const char*, std::function<void()>> between[] = {
      {"nothing", [] {}},
      {"text", [&] { tk->setFontSize(20); tk->printText(50, 10, "ああ", 0xFFFFFF); }},
      {"a tile off the grid", [&] { tk->copyTile(SurfaceId::Pict, 100, 100, 55, 15, 40); }},
      {"a tile at zoom 1", [&] { tk->copyTile(SurfaceId::Pict, 100, 100, 40, 0, 20); }},
      {"another tile", [&] { tk->copyTile(SurfaceId::Pict, 100, 100, 40, 0, 40); }},
      {"a clear", [&] { tk->clearSurface(SurfaceId::Pict); }},
  };
  for (const auto& [name, drawOver] : between) {
    tk->clearSurface(SurfaceId::Pict);
    tk->copyTile(SurfaceId::Pict, 40, 20, 40, 0, 40);
    drawOver();
    tk->copyTile(SurfaceId::Pict, 40, 20, 40, 0, 40);
    for (int dy = 0; dy < 40; ++dy)
      for (int dx = 0; dx < 40; ++dx)
        ASSERT_TRUE(Same(ColorAt(pict(), 40 + dx, dy), SheetColor(40 + dx / 2, 20 + dy / 2)))
            << "after " << name << " at " << dx << "," << dy;
  }
}

TEST_F(SdlToolkitTest, TextIsDrawnWhereItWasMeasuredInItsColour) {
  tk->setFontSize(24);
  const std::string text = "ステージ 12";
  const Size size = tk->measureText(text);
  ASSERT_GT(size.width, 0) << "no Japanese font on this system";
  tk->printText(100, 200, text, 0xFF0000);
  const Box lit = LitPixels(pict());
  ASSERT_FALSE(lit.empty());
  EXPECT_GE(lit.left, 100);
  EXPECT_GE(lit.top, 200);
  EXPECT_LT(lit.right, 100 + size.width);
  EXPECT_LT(lit.bottom, 200 + size.height);
  EXPECT_GT(lit.right - lit.left, size.width * 3 / 4);
  // The game's colours are 0xRRGGBB: the glyphs' cores are pure red.
  bool pureRed = false;
  for (int y = lit.top; y <= lit.bottom && !pureRed; ++y)
    for (int x = lit.left; x <= lit.right && !pureRed; ++x) pureRed = Same(ColorAt(pict(), x, y), {255, 0, 0, 255});
  EXPECT_TRUE(pureRed);

  // The same text 13 pixels to the right and 7 down lights the same shape moved by as much.
  tk->clearSurface(SurfaceId::Pict);
  tk->printText(113, 207, text, 0xFFFFFF);
  const Box moved = LitPixels(pict());
  EXPECT_EQ(moved.left, lit.left + 13);
  EXPECT_EQ(moved.top, lit.top + 7);
  EXPECT_EQ(moved.right, lit.right + 13);
}

// Printed text is exactly the face's own rendering blitted by SDL, in both renderings, over any
// background, in any colour, at any size, also hanging off the playfield's edge.
TEST_F(SdlToolkitTest, TextIsBlendedExactlyAsSdlBlitsTheFacesRendering) {
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 16; ++x) tk->copyTile(SurfaceId::Pict, (x * 7 % 16) * 20, (y % 9) * 20, x * 40, y * 40, 40);
  SurfacePtr expected[2];
  for (bool symbols : {false, true}) {
    tk->showSymbols(symbols);
    expected[symbols] = MakeSurface(pict()->w, pict()->h);
    SDL_BlitSurface(const_cast<SDL_Surface*>(pict()), nullptr, expected[symbols].get(), nullptr);
  }
  TextFaces faces;
  const struct {
    int points, left, top;
    uint32_t rgb;
  } prints[] = {{64, 10, 0, 0xFFFFFF}, {64, 14, 4, 0x000000}, {64, 12, 2, 0x3F9AC1}, {28, 500, 480, 0xFF8000},
                {24, -20, 100, 0x80C0F0}, {64, 12, 2, 0x3F9AC2}, {12, 300, 300, 0x102030}};
  for (const auto& p : prints) {
    tk->setFontSize(p.points);
    tk->printText(p.left, p.top, "おめでとう!!", p.rgb);
    faces.setPlayfieldPoints(p.points);
    SurfacePtr glyphs = faces.render(TextFaces::Face::Playfield, "おめでとう!!", ColorFromRgb(p.rgb));
    ASSERT_NE(glyphs, nullptr);
    for (SurfacePtr& e : expected) {
      SDL_Rect at{p.left, p.top, 0, 0};
      SDL_BlitSurface(glyphs.get(), nullptr, e.get(), &at);
    }
  }
  for (bool symbols : {false, true}) {
    tk->showSymbols(symbols);
    int differing = 0;
    for (int y = 0; y < pict()->h; ++y)
      for (int x = 0; x < pict()->w; ++x) differing += PixelAt(pict(), x, y) != PixelAt(expected[symbols].get(), x, y);
    EXPECT_EQ(differing, 0) << (symbols ? "symbols" : "plain");
  }
}

TEST_F(SdlToolkitTest, FontSizeIsInPointsAt96Dpi) {
  tk->setFontSize(12);
  const Size small = tk->measureText("ころむ");
  tk->setFontSize(24);
  const Size large = tk->measureText("ころむ");
  ASSERT_GT(small.height, 0);
  // Three full-width characters of a 16-pixel em, and twice that at double the points.
  EXPECT_NEAR(small.width, 48, 4);
  EXPECT_NEAR(large.width, 2 * small.width, 3);
  EXPECT_NEAR(large.height, 2 * small.height, 3);
}

TEST_F(SdlToolkitTest, TextWiderThanThePlayfieldIsClippedOnBothSides) {
  tk->setFontSize(64);
  const std::string text = "おじゃまもふをすべて消せおじゃまもふをすべて消せ";
  const Size size = tk->measureText(text);
  ASSERT_GT(size.width, 640);
  tk->printText((640 - size.width) / 2, 100, text, 0xFFFFFF);
  const Box lit = LitPixels(pict());
  EXPECT_EQ(lit.left, 0);
  EXPECT_EQ(lit.right, 639);
}

TEST_F(SdlToolkitTest, WindowShowsPanelPlayfieldAndOnlyTheVisibleStrip) {
  tk->copyTile(SurfaceId::Pict, 40, 20, 0, 0, 40);
  tk->form.ImgMofu.rect.width = 48;
  tk->present();
  const SDL_Surface* frame = tk->frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->w, 644);
  ASSERT_EQ(frame->h, 629);
  EXPECT_TRUE(Same(ColorAt(frame, 5, 5), kPanelGrey));
  // The playfield's drawing area sits inside its 2-pixel border.
  EXPECT_TRUE(Same(ColorAt(frame, 2, 82), SheetColor(40, 20)));
  EXPECT_FALSE(Same(ColorAt(frame, 0, 80), kPanelGrey));
  EXPECT_FALSE(Same(ColorAt(frame, 1, 81), SheetColor(40, 20)));
  // The preview box at the panel's place, black inside.
  EXPECT_EQ(PixelAt(frame, 157 + 120 + 10, -8 + 16 + 10), 0u);
  // The strip shows its first 48 columns, unstretched.
  EXPECT_TRUE(Same(ColorAt(frame, 47, 612 + 13), kRed));
  EXPECT_TRUE(Same(ColorAt(frame, 48, 612 + 5), kPanelGrey));
  tk->form.ImgMofu.visible = false;
  tk->present();
  EXPECT_TRUE(Same(ColorAt(frame, 10, 612 + 5), kPanelGrey));
}

TEST_F(SdlToolkitTest, ACaptionChangeAloneIsPresentedAndNothingElseIs) {
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 16; ++x) tk->copyTile(SurfaceId::Pict, 40, 20, x * 40, y * 40, 40);
  tk->present();
  const SDL_Surface* frame = tk->frame();
  // The dark (text) pixels inside LbScore's border.
  auto darkInScore = [&] {
    int dark = 0;
    const int left = 157 + 64 + 1, top = -8 + 64 + 1;
    for (int y = top; y < top + 15; ++y)
      for (int x = left; x < left + 47; ++x)
        if (ColorAt(frame, x, y).r < 100) ++dark;
    return dark;
  };
  const int before = darkInScore();
  tk->form.LbScore.caption = "1234567";
  tk->presentIfChanged();
  EXPECT_GT(darkInScore(), before);
  // Drawn over the frame behind the toolkit's back: an unchanged form is not composed again,
  // and a drawing that changes all of the playfield composes the playfield's area alone.
  SDL_FillRect(const_cast<SDL_Surface*>(frame), nullptr, 0xFFFFFF);
  tk->presentIfChanged();
  EXPECT_EQ(PixelAt(frame, 5, 5), 0xFFFFFFu);
  tk->clearSurface(SurfaceId::Pict);
  tk->presentIfChanged();
  EXPECT_EQ(PixelAt(frame, 2, 82), 0u);
  EXPECT_EQ(PixelAt(frame, 641, 601), 0u);
  EXPECT_EQ(PixelAt(frame, 1, 81), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(frame, 5, 5), 0xFFFFFFu);
}

// The window's own surface, where presented pixels end up.
SDL_Surface* Screen(const SdlToolkit& tk) { return SDL_GetWindowSurface(tk.window()); }

TEST_F(SdlToolkitTest, OnlyWhatChangedIsSentToTheScreen) {
  tk->present();
  SDL_FillRect(Screen(*tk), nullptr, 0xFFFFFF);
  // A tile is sent alone, as is a new caption; the same tile drawn again is not sent again.
  tk->copyTile(SurfaceId::Pict, 40, 20, 40, 0, 40);
  tk->form.LbScore.caption = "77";
  tk->presentIfChanged();
  const SDL_Surface* screen = Screen(*tk);
  EXPECT_TRUE(Same(ColorAt(screen, 2 + 40, 82), SheetColor(40, 20)));
  EXPECT_TRUE(Same(ColorAt(screen, 2 + 79, 82 + 39), SheetColor(59, 39)));
  EXPECT_EQ(PixelAt(screen, 2 + 39, 82), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(screen, 2 + 80, 82), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(screen, 2 + 40, 82 + 40), 0xFFFFFFu);
  EXPECT_TRUE(Same(ColorAt(screen, 157 + 64, -8 + 64), {160, 160, 160, 255}));  // the label, border and all
  EXPECT_TRUE(Same(ColorAt(screen, 157 + 64 + 2, -8 + 64 + 2), kPanelGrey));
  EXPECT_EQ(PixelAt(screen, 5, 5), 0xFFFFFFu);
  SDL_FillRect(Screen(*tk), nullptr, 0xFFFFFF);
  tk->copyTile(SurfaceId::Pict, 40, 20, 40, 0, 40);
  tk->presentIfChanged();
  EXPECT_EQ(PixelAt(Screen(*tk), 2 + 40, 82), 0xFFFFFFu);
}

// Whatever was shown before, these send the whole window again.
TEST_F(SdlToolkitTest, ALayoutOrARepaintAskedForSendsTheWholeWindow) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"repaint asked for", [&] { tk->present(); }},
      {"layout", [&] { tk->applyLayout(); tk->presentIfChanged(); }},
      {"new zoom", [&] { tk->form.Pict.rect = {0, 80, 324, 264}; tk->presentIfChanged(); }},
  };
  for (const auto& [name, change] : cases) {
    tk->present();
    SDL_FillRect(Screen(*tk), nullptr, 0xFFFFFF);
    change();
    EXPECT_TRUE(Same(ColorAt(Screen(*tk), 5, 5), kPanelGrey)) << name;
    EXPECT_TRUE(Same(ColorAt(Screen(*tk), 1, 81), {105, 105, 105, 255})) << name;
  }
}

TEST_F(SdlToolkitTest, FullscreenScalesTheImageOnBlackAndSendsChangesScaledAndF2LaysOutTheWindowToReturnTo) {
  tk->toggleFullscreen();
  ASSERT_TRUE(tk->fullscreen());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  tk->presentIfChanged();
  const SDL_Surface* screen = Screen(*tk);
  ASSERT_GE(screen->w, 644);
  const ScreenPlacement place = ScreenPlacement::Fullscreen({644, 629}, {screen->w, screen->h});
  EXPECT_EQ(PixelAt(screen, 0, 0), 0u);
  EXPECT_TRUE(Same(ColorAt(screen, place.left, place.top), kPanelGrey));
  // A tile drawn: only its square, scaled, is sent again.
  SDL_FillRect(Screen(*tk), nullptr, 0xFFFFFF);
  tk->copyTile(SurfaceId::Pict, 40, 20, 40, 0, 40);
  tk->presentIfChanged();
  const int f = place.factor, left = place.left + (2 + 40) * f, top = place.top + 82 * f;
  EXPECT_TRUE(Same(ColorAt(screen, left, top), SheetColor(40, 20)));
  EXPECT_TRUE(Same(ColorAt(screen, left + 40 * f - 1, top + 40 * f - 1), SheetColor(59, 39)));
  EXPECT_EQ(PixelAt(screen, left - 1, top), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(screen, left + 40 * f, top), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(screen, 0, 0), 0xFFFFFFu);

  // A layout meanwhile (F2 to zoom 1) changes the image, not the fullscreen window.
  tk->form.Pict.rect = {0, 80, 324, 264};
  tk->form.clientWidth = 329;
  tk->form.window = {300, 200, 335, 400};
  tk->applyLayout();
  tk->presentIfChanged();
  EXPECT_EQ(tk->frame()->w, 329);
  EXPECT_EQ(tk->frame()->h, 369);
  const ScreenPlacement zoom1 = ScreenPlacement::Fullscreen({329, 369}, {Screen(*tk)->w, Screen(*tk)->h});
  EXPECT_TRUE(Same(ColorAt(Screen(*tk), zoom1.left, zoom1.top), kPanelGrey));
  EXPECT_EQ(PixelAt(Screen(*tk), zoom1.left - 1, zoom1.top), 0u);

  // Back in a window laid out for zoom 1, where the layout put it.
  tk->toggleFullscreen();
  EXPECT_FALSE(tk->fullscreen());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(tk->window(), &w, &h);
  SDL_GetWindowPosition(tk->window(), &x, &y);
  EXPECT_EQ(w, 329);
  EXPECT_EQ(h, 369);
  EXPECT_EQ(x, 300 + SdlToolkit::kFrameSide);
  EXPECT_EQ(y, 200 + SdlToolkit::kFrameCaption + SdlToolkit::kFrameSide);
}

// Everything is drawn in both renderings; the symbol view only chooses which one the window
// shows, all of it at once.
TEST_F(SdlToolkitTest, TheSymbolViewShowsTheSameDrawingFromTheSymbolSheetAndStrip) {
  tk->copyTile(SurfaceId::Pict, 40, 20, 40, 0, 40);
  tk->copyTile(SurfaceId::PicNext, 60, 40, 5, 5, 20);
  tk->setFontSize(20);
  tk->printText(0, 200, "ああ", 0xFFFFFF);
  tk->form.ImgMofu.rect.width = 48;
  tk->present();
  SDL_FillRect(Screen(*tk), nullptr, 0xFFFFFF);
  bool told = false, toldSymbols = false;
  tk->symbolViewSwitched = [&](bool symbols) { told = true, toldSymbols = symbols; };
  tk->switchSymbolView();
  EXPECT_TRUE(told && toldSymbols);
  EXPECT_TRUE(tk->showingSymbols());
  tk->presentIfChanged();
  const SDL_Surface* screen = Screen(*tk);
  EXPECT_TRUE(Same(ColorAt(screen, 2 + 40, 82), SheetColor(40, 20, kSymbolBlue)));
  EXPECT_TRUE(Same(ColorAt(screen, 157 + 120 + 2 + 5, -8 + 16 + 2 + 5), SheetColor(60, 40, kSymbolBlue)));
  EXPECT_TRUE(Same(ColorAt(screen, 47, 612 + 13), kGreen));
  EXPECT_TRUE(Same(ColorAt(screen, 5, 5), kPanelGrey)) << "the whole window is sent again";
  // The text is in both; nothing else of the playfield differs but the tile.
  const SDL_Surface* symbols = tk->surface(SurfaceId::Pict);
  SurfacePtr copy = MakeSurface(symbols->w, symbols->h);
  SDL_BlitSurface(const_cast<SDL_Surface*>(symbols), nullptr, copy.get(), nullptr);
  tk->showSymbols(false);
  tk->presentIfChanged();
  EXPECT_TRUE(Same(ColorAt(Screen(*tk), 2 + 40, 82), SheetColor(40, 20)));
  EXPECT_TRUE(Same(ColorAt(Screen(*tk), 47, 612 + 13), kRed));
  int differing = 0, lit = 0;
  for (int y = 0; y < copy->h; ++y)
    for (int x = 0; x < copy->w; ++x) {
      const bool inTile = x >= 40 && x < 80 && y < 40;
      differing += !inTile && PixelAt(copy.get(), x, y) != PixelAt(pict(), x, y);
      lit += y >= 200 && PixelAt(copy.get(), x, y) != 0;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 20);
}

TEST(SdlToolkitClock, NowIsLocalTimeAndSeedFollowsTheCommandLine) {
  StartOffscreenVideo();
  {
    SdlToolkit seeded(SdlToolkit::Config{"/data/", 42}, Artwork{});
    EXPECT_EQ(seeded.clockSeed(), 42u);
    EXPECT_EQ(seeded.programFolder(), "/data/");
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    const int64_t utc = static_cast<int64_t>(std::time(nullptr)) * 1000;
    EXPECT_NEAR(static_cast<double>(seeded.nowMs() - utc), 9.0 * 3600 * 1000, 2000.0);
    unsetenv("TZ");
    tzset();
  }
  StopOffscreenVideo();
}

}  // namespace
}  // namespace koromu
