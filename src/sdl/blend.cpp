/*
 * Draws part of a 32-bit picture onto a 32-bit frame with per-pixel alpha, cut to the picture's
 * bounds and the frame's clip rectangle.
 */
#include "sdl/blend.h"

namespace koromu {

void BlendPicture(const SDL_Surface* picture, SDL_Rect from, SDL_Surface* frame, SDL_Point at) {
  const SDL_Rect whole{0, 0, picture->w, picture->h};
  if (!SDL_IntersectRect(&from, &whole, &from)) return;
  SDL_Rect clip, placed{at.x, at.y, from.w, from.h}, drawn;
  SDL_GetClipRect(frame, &clip);
  if (!SDL_IntersectRect(&placed, &clip, &drawn)) return;
  const SDL_PixelFormat* format = picture->format;
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    // Shifted so that the frame's x indexes the source too: with from.x 32 and at.x 100, x = 100
    // reads column 32.
    const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                         (from.y + y - at.y) * picture->pitch) + from.x - at.x;
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
    for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
      const Uint32 s = source[x], alpha = (s & format->Amask) >> format->Ashift;
      const Uint32 colour = s & ~format->Amask;
      // Opaque pixels are copied without blending, keeping the frame's top byte; fully transparent
      // ones are skipped.
      if (alpha == 255)
        pixel[x] = (pixel[x] & 0xFF000000) | colour;
      else if (alpha)
        pixel[x] = BlendPixel(colour, pixel[x], alpha);
    }
  }
}

}  // namespace koromu
