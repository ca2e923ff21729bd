// The game's own blend of pictures with partly covered pixels (the panel's captions, the colour
// strip) against SDL's blitter on this machine: to the bit, every alpha over every kind of pixel,
// clipped as SDL clips.
#include "sdl/blend.h"

#include <gtest/gtest.h>

#include "sdl/sdl_surface.h"

namespace koromu {
namespace {

Uint32& At(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

TEST(Blend, BlendsAPictureExactlyAsSdlBlitsItAndClipsAsItDoes) {
  // Every alpha 0..255 in the columns, colours and backgrounds varying by row.
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 256, 40, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
  SurfacePtr ours = MakeSurface(300, 60), sdls = MakeSurface(300, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) At(ours.get(), x, y) = At(sdls.get(), x, y) = SDL_MapRGB(ours->format, x * 7, y * 31, (x ^ y) * 3);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 256; ++x)
      At(picture.get(), x, y) = SDL_MapRGBA(picture->format, y * 53, y * 11 + x, 255 - y * 5, static_cast<Uint8>(x));
  const struct {
    SDL_Rect from;
    SDL_Point at;
    SDL_Rect clip;
  } cases[] = {{{0, 0, 256, 40}, {10, 5}, {0, 0, 300, 60}},
               {{3, 2, 100, 30}, {-20, 40}, {0, 0, 300, 60}},     // off the frame's edges
               {{0, 0, 256, 40}, {30, 10}, {60, 15, 120, 20}}};  // within a clip rectangle
  for (const auto& c : cases) {
    SDL_SetClipRect(ours.get(), &c.clip);
    SDL_SetClipRect(sdls.get(), &c.clip);
    BlendPicture(picture.get(), c.from, ours.get(), c.at);
    SDL_Rect from = c.from, to{c.at.x, c.at.y, 0, 0};
    SDL_BlitSurface(picture.get(), &from, sdls.get(), &to);
  }
  int differing = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) differing += (At(ours.get(), x, y) & 0xFFFFFF) != (At(sdls.get(), x, y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace koromu
