/*
 * Renders playfield text once into a coverage map and blends that map onto a surface in whatever
 * colour is asked for. PrintedText::ink finds or makes the map, and BlendInk walks only the
 * rectangle InkedArea leaves after clipping. The maps are shared, so one dropped from the list
 * lives on while a caller holds it.
 */
#include "sdl/printed_text.h"

#include <algorithm>

#include "sdl/blend.h"

namespace koromu {

namespace {

// The outlined messages of two screens and the lines of the option menu fit.
constexpr std::size_t kMostKept = 24;

}  // namespace

std::shared_ptr<const Ink> PrintedText::ink(const TextFaces& faces, std::string_view utf8) {
  const int points = faces.playfieldPoints();
  auto found = std::find_if(kept_.begin(), kept_.end(),
                            [&](const auto& ink) { return ink->points == points && ink->text == utf8; });
  if (found != kept_.end()) {
    // Relinks the entry at the end without copying it, which keeps the front the least recently
    // used.
    kept_.splice(kept_.end(), kept_, found);
    return kept_.back();
  }
  auto made = std::make_shared<Ink>();
  made->points = points;
  made->text = std::string(utf8);
  made->measured = faces.measure(TextFaces::Face::Playfield, utf8);
  // Rendered in white, the face's alpha is the coverage whatever the colour.
  if (SurfacePtr glyphs = faces.render(TextFaces::Face::Playfield, utf8, SDL_Color{255, 255, 255, 255})) {
    made->width = glyphs->w;
    made->height = glyphs->h;
    made->alpha.resize(static_cast<std::size_t>(glyphs->w) * glyphs->h);
    // The bounds start inside out, so the first inked pixel sets them all; a right still at -1
    // means no ink, and the rectangle stays empty.
    int left = glyphs->w, top = glyphs->h, right = -1, bottom = -1;
    for (int y = 0; y < glyphs->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
      for (int x = 0; x < glyphs->w; ++x) {
        const Uint8 a = static_cast<Uint8>((row[x] & glyphs->format->Amask) >> glyphs->format->Ashift);
        made->alpha[static_cast<std::size_t>(y) * glyphs->w + x] = a;
        if (!a) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
    }
    if (right >= 0) made->inked = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
  }
  if (kept_.size() == kMostKept) kept_.pop_front();
  kept_.push_back(std::move(made));
  return kept_.back();
}

SDL_Rect InkedArea(const Ink& ink, int left, int top, const SDL_Rect& clip) {
  const SDL_Rect placed{left + ink.inked.x, top + ink.inked.y, ink.inked.w, ink.inked.h};
  SDL_Rect area;
  // Without overlap the result has zero size, and BlendInk's loops do not run.
  return SDL_IntersectRect(&placed, &clip, &area) ? area : SDL_Rect{};
}

void BlendInk(const Ink& ink, Uint32 colour, SDL_Surface* target, int left, int top, const SDL_Rect& clip) {
  const SDL_Rect drawn = InkedArea(ink, left, top, clip);
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    // Coverage is indexed from the text's corner: with left 10 and drawn.x 15, the row starts at
    // column 5.
    const Uint8* alpha = ink.alpha.data() + static_cast<std::size_t>(y - top) * ink.width + (drawn.x - left);
    Uint32* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + drawn.x;
    for (int x = 0; x < drawn.w; ++x) {
      if (alpha[x] == 0) continue;
      // Full coverage needs no blending: the pixel keeps its top byte and takes the colour, whose
      // own top byte must be 0 for that.
      pixel[x] = alpha[x] == 255 ? (pixel[x] & 0xFF000000) | colour : BlendPixel(colour, pixel[x], alpha[x]);
    }
  }
}

}  // namespace koromu
