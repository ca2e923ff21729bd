// The pictures built into the program decode to exactly what the art generator draws.
#include <gtest/gtest.h>

#include "sdl/artwork.h"
#include "tools/art/sheet.h"

namespace koromu {
namespace {

// Size is checked with ASSERT, which leaves the function at once, so the loop below can't read
// outside either picture. The surface must hold 32 bits a pixel.
void ExpectSamePixels(const SDL_Surface* loaded, const art::Image& drawn, const char* name) {
  ASSERT_NE(loaded, nullptr) << name;
  ASSERT_EQ(loaded->w, drawn.width()) << name;
  ASSERT_EQ(loaded->h, drawn.height()) << name;
  // Counting the mismatches gives one failure with a total instead of a message for every pixel.
  int wrong = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      // The pitch is in bytes and may include padding at the end of a row, so the row offset comes
      // from it and not from the width.
      const Uint32 pixel = static_cast<const Uint32*>(loaded->pixels)[y * loaded->pitch / 4 + x];
      art::Rgba got{};
      SDL_GetRGBA(pixel, loaded->format, &got.r, &got.g, &got.b, &got.a);
      wrong += got != drawn.at(x, y);
    }
  EXPECT_EQ(wrong, 0) << name;
}

TEST(SdlArtwork, SheetsAndStripsOfBothLooksAreBuiltIn) {
  const Artwork art = LoadArtwork();
  ExpectSamePixels(art.tiles.get(), art::DrawTileSheet(), "tiles");
  ExpectSamePixels(art.strip.get(), art::DrawStrip(), "strip");
  ExpectSamePixels(art.symbolTiles.get(), art::DrawTileSheet(art::Look::Symbols), "symbol tiles");
  ExpectSamePixels(art.symbolStrip.get(), art::DrawStrip(art::Look::Symbols), "symbol strip");
  for (const SDL_Surface* strip : {art.strip.get(), art.symbolStrip.get()}) {
    SDL_BlendMode mode{};
    // SDL's getter takes a non-const surface, hence the cast.
    SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(strip), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "a strip is drawn over the window with its transparency";
  }
}

}  // namespace
}  // namespace koromu
