// A surface kept as its cells' tiles and texts, against the same drawings done at once into both
// renderings: after every sequence of drawings looked at, each rendering is the same pixel for
// pixel, and every pixel that differs from what was last looked at, of either rendering, lies in
// what it reports as changed.
#include "sdl/cell_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace koromu {
namespace {

// A sheet where every pixel tells its place, another blue for the other rendering.
SurfacePtr PlaceSheet(int blue) {
  SurfacePtr sheet = MakeSurface(320, 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x)
      static_cast<Uint32*>(sheet->pixels)[y * sheet->pitch / 4 + x] = SDL_MapRGB(sheet->format, x % 256, y, blue);
  return sheet;
}

// Glyphs of every coverage: none, full and partial, in bands.
std::shared_ptr<const Ink> Glyphs(int width, int height, int seed) {
  auto ink = std::make_shared<Ink>();
  ink->width = width;
  ink->height = height;
  ink->alpha.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ink->alpha[y * width + x] = static_cast<Uint8>((x + y * 3 + seed) % 5 * 255 / 4);
  ink->inked = {0, 0, width, height};
  return ink;
}

struct Clear {};
struct Tile {
  int srcLeft, srcTop, left, top, size;
};
struct Print {
  int ink, left, top;
  SDL_Color colour;
};
struct Look {
  int look;
};
using Drawing = std::variant<Clear, Tile, Print, Look>;

constexpr int kWidth = 160, kHeight = 120, kCell = 40;
constexpr SDL_Color kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 64, 255, 255};

class Surfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    picture_.reset(kWidth, kHeight, kCell);
    for (SurfacePtr& look : atOnce_) look = MakeSurface(kWidth, kHeight);
    lastLooked_ = MakeSurface(kWidth, kHeight);
  }

  void run(const std::vector<Drawing>& drawings, const std::string& name) {
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    for (std::size_t step = 0; step < drawings.size(); ++step) {
      const Drawing& d = drawings[step];
      if (std::holds_alternative<Clear>(d)) {
        picture_.clear();
        for (SurfacePtr& s : atOnce_) SDL_FillRect(s.get(), nullptr, 0);
      } else if (const Tile* t = std::get_if<Tile>(&d)) {
        picture_.tile(t->srcLeft, t->srcTop, t->left, t->top, t->size);
        for (int look = 0; look < kLooks; ++look)
          sheets_[look].copy(t->srcLeft, t->srcTop, atOnce_[look].get(), t->left, t->top, t->size, whole);
      } else if (const Print* p = std::get_if<Print>(&d)) {
        picture_.print(inks_[p->ink], p->left, p->top, p->colour);
        for (SurfacePtr& s : atOnce_)
          BlendInk(*inks_[p->ink], SDL_MapRGB(s->format, p->colour.r, p->colour.g, p->colour.b), s.get(), p->left,
                   p->top, whole);
      } else {
        ASSERT_NO_FATAL_FAILURE(expectAsDrawnAtOnce(std::get<Look>(d).look, name + ", drawing " + std::to_string(step)));
      }
    }
  }

  void expectAsDrawnAtOnce(int look, const std::string& when) {
    Damage damage;
    const SDL_Surface* shown = picture_.pixels(look, damage);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto at = [&](const SDL_Surface* s) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; };
        ASSERT_EQ(at(shown), at(atOnce_[look].get())) << when << ", rendering " << look << " at " << x << "," << y;
        const SDL_Rect pixel{x, y, 1, 1};
        bool reported = false;
        for (const SDL_Rect& r : damage.rects()) reported = reported || RectInside(pixel, r);
        ASSERT_TRUE(reported || at(shown) == at(lastLooked_.get()))
            << when << ", rendering " << look << ": changed at " << x << "," << y << " unreported";
      }
    SDL_BlitSurface(const_cast<SDL_Surface*>(shown), nullptr, lastLooked_.get(), nullptr);
  }

  ScaledSheet sheets_[kLooks]{ScaledSheet(PlaceSheet(100)), ScaledSheet(PlaceSheet(200))};
  CellPicture picture_{{&sheets_[0], &sheets_[1]}};
  std::shared_ptr<const Ink> inks_[3] = {Glyphs(90, 30, 0), Glyphs(50, 50, 2), Glyphs(20, 10, 1)};
  SurfacePtr atOnce_[kLooks], lastLooked_;
};

TEST_F(Surfaces, DrawnFromTheirCellsAreAsDrawnAtOnce) {
  const Tile full{40, 20, 40, 40, 40}, other{100, 60, 40, 40, 40};
  const std::pair<const char*, std::vector<Drawing>> cases[] = {
      {"a tile drawn again onto itself", {full, Look{0}, full, Look{0}, Look{1}}},
      {"a caption printed again over the same tile in another colour",
       {full, Print{0, 30, 35, kWhite}, Print{0, 32, 37, kRed}, Look{0}, full, Print{0, 30, 35, kWhite},
        Print{0, 32, 37, kBlue}, Look{0}, full, Print{0, 30, 35, kWhite}, Print{0, 32, 37, kWhite}, Look{0}, Look{1}}},
      {"the same, the tile under it changed", {full, Print{0, 30, 35, kRed}, Look{0}, other, Print{0, 30, 35, kBlue}, Look{0}}},
      {"a print added over the last, then the last changed", {full, Print{0, 30, 35, kRed}, Look{0}, Print{1, 50, 45, kWhite},
                                                              Look{0}, full, Print{0, 30, 35, kRed}, Print{1, 50, 45, kBlue}, Look{0}}},
      {"a tile over part of a print, then the drawings before it again with another print",
       {full, Print{1, 45, 45, kRed}, Look{0}, full, Print{1, 45, 45, kBlue}, Look{0}, Tile{60, 0, 50, 50, 20}, Look{0},
        full, Print{1, 45, 45, kBlue}, Print{0, 40, 40, kWhite}, Look{0}}},
      {"tiles off the grid and at another size, over each other",
       {Tile{0, 0, 30, 30, 40}, Tile{20, 40, 50, 10, 40}, Tile{60, 80, 70, 70, 20}, Look{0}, Tile{0, 0, 30, 30, 40}, Look{0}}},
      {"drawings hanging off every edge", {Tile{300, 160, -10, -30, 40}, Print{0, 120, 100, kRed}, Print{1, -20, -20, kBlue}, Look{0}}},
      {"a clear, over a drawing and over nothing", {full, Print{0, 30, 35, kRed}, Look{0}, Clear{}, Look{0}, Clear{}, Look{0}}},
      {"the other rendering, looked at after several changes unseen",
       {full, Print{0, 30, 35, kRed}, Look{0}, other, Look{0}, full, Print{0, 30, 35, kBlue}, Look{0}, Look{1}, Look{0}}},
  };
  for (const auto& [name, drawings] : cases) {
    SetUp();
    ASSERT_NO_FATAL_FAILURE(run(drawings, name));
  }
}

// A text across the tiles of one cell, drawn over by them again and again (a message printed at
// every paint under the next paint's tiles): the cell holds what shows, not every drawing since.
TEST_F(Surfaces, TilesThatHideAPrintTogetherLetItGo) {
  const std::vector<Drawing> once{Tile{0, 0, 40, 40, 20}, Tile{20, 0, 60, 40, 20}, Print{2, 50, 45, kRed}, Look{0}};
  std::size_t heldAfterOnce = 0;
  for (int round = 0; round < 50; ++round) {
    ASSERT_NO_FATAL_FAILURE(run(once, "round " + std::to_string(round)));
    if (round == 0) heldAfterOnce = picture_.stepsHeld();
  }
  EXPECT_EQ(picture_.stepsHeld(), heldAfterOnce);
}

// What lay under a caption is kept only while the caption comes back where it was in another
// colour: cells that texts passed over once hold nothing for it, however long the game runs.
TEST_F(Surfaces, KeepWhatLayUnderACaptionOnlyWhileItIsRecoloured) {
  const Tile full{40, 20, 40, 40, 40}, other{100, 60, 40, 40, 40};
  const std::pair<const char*, std::vector<Drawing>> cases[] = {
      {"a text printed again in its colour over another tile", {full, Print{0, 30, 35, kRed}, Look{0}, other,
                                                                 Print{0, 30, 35, kRed}, Look{0}}},
      {"a caption recoloured, then the tile alone", {full, Print{0, 30, 35, kRed}, Look{0}, other, Print{0, 30, 35, kBlue},
                                                     Look{0}, full, Print{0, 30, 35, kWhite}, Look{0}, other, Look{0}}},
      {"a caption recoloured, then the other rendering",
       {full, Print{0, 30, 35, kRed}, Look{0}, other, Print{0, 30, 35, kBlue}, Look{0}, Look{1}}},
  };
  for (const auto& [name, drawings] : cases) {
    SetUp();
    ASSERT_NO_FATAL_FAILURE(run(drawings, name));
    EXPECT_EQ(picture_.bytesKeptUnder(), 0u) << name;
  }
}

}  // namespace
}  // namespace koromu
