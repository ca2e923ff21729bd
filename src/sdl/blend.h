#pragma once
// Pictures with partly covered pixels blended onto the window's surfaces exactly as SDL's blitter
// does it on x86-64, but by the game itself: SDL's portable blitter, which the browser's build
// has, rounds a grey level differently, and every build is to draw the same pixels.
#include <SDL.h>

namespace koromu {

// A pixel of `colour` covered `alpha` (1..254 of 255) over the opaque pixel `under`.
inline Uint32 BlendPixel(Uint32 colour, Uint32 under, Uint32 alpha) {
  auto channel = [&](int shift) {
    const Uint32 c = (colour >> shift) & 0xFF, d = (under >> shift) & 0xFF;
    return ((c * alpha >> 8) + (d * (255 - alpha) >> 8)) << shift;
  };
  return (under & 0xFF000000) | channel(16) | channel(8) | channel(0);
}

// The part `from` of an ARGB8888 picture blended by its alpha onto `frame` (the window's pixel
// format) with its top left at `at`, within the frame's clip rectangle, as SDL_BlitSurface does
// with SDL_BLENDMODE_BLEND.
void BlendPicture(const SDL_Surface* picture, SDL_Rect from, SDL_Surface* frame, SDL_Point at);

}  // namespace koromu
