/*
 * Chooses a whole-number scale and centred position for an image, then paints a part of it there.
 * The painted part is clipped to the screen first, and the clipped rectangle is returned so the
 * caller can update just that.
 */
#include "sdl/screen_placement.h"

#include <algorithm>
#include <cstring>

namespace koromu {

namespace {

Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

}  // namespace

ScreenPlacement ScreenPlacement::Fullscreen(Size image, Size screen) {
  if (image.width <= 0 || image.height <= 0) return {};
  // A 329 x 369 image on a 1920 x 1080 screen gives min(5, 2) = 2, with left 631 and top 171. An
  // image too large for the screen gives 0, raised to 1; its offsets turn negative and its edges
  // are cropped.
  const int factor = std::max(1, std::min(screen.width / image.width, screen.height / image.height));
  return {factor, (screen.width - image.width * factor) / 2, (screen.height - image.height * factor) / 2};
}

SDL_Rect ShowOnScreen(const SDL_Surface* image, const SDL_Rect& area, SDL_Surface* screen, ScreenPlacement place) {
  const int f = place.factor;
  SDL_Rect scaled{place.left + area.x * f, place.top + area.y * f, area.w * f, area.h * f};
  const SDL_Rect bounds{0, 0, screen->w, screen->h};
  SDL_Rect shown;
  if (!SDL_IntersectRect(&scaled, &bounds, &shown)) return {};
  if (screen->format->format != image->format->format) {
    // A screen of another pixel format: SDL converts as it stretches.
    SDL_Rect from = area;
    SDL_BlitScaled(const_cast<SDL_Surface*>(image), &from, screen, &scaled);
    return shown;
  }
  auto* pixels = const_cast<SDL_Surface*>(image);
  const std::size_t bytes = static_cast<std::size_t>(shown.w) * sizeof(Uint32);
  for (int y = shown.y; y < shown.y + shown.h; ++y) {
    Uint32* to = Row(screen, y) + shown.x;
    // Each image row is widened once; the screen rows below it that it also covers copy that.
    if (y != shown.y && (y - place.top) % f != 0) {
      // The row above was filled earlier in this same call, as the first shown row never takes
      // this branch.
      std::memcpy(to, Row(screen, y - 1) + shown.x, bytes);
      continue;
    }
    const Uint32* from = Row(pixels, (y - place.top) / f) + (shown.x - place.left) / f;
    if (f == 1) {
      std::memcpy(to, from, bytes);
      continue;
    }
    // Clipping may start inside a block: with factor 3, place.left -4 and shown.x 0, drawing
    // starts at image pixel 1 with phase 1, so that pixel is written twice before moving on.
    for (int x = 0, phase = (shown.x - place.left) % f; x < shown.w; ++x) {
      to[x] = *from;
      if (++phase == f) phase = 0, ++from;
    }
  }
  return shown;
}

}  // namespace koromu
