#include "sdl/printed_text.h"

#include <algorithm>

#include "sdl/blend.h"

namespace koromu {

namespace {

// The outlined messages of two screens and the lines of the option menu fit.
constexpr std::size_t kMostKept = 24;

}  // namespace

const PrintedText::Coverage* PrintedText::coverage(const TextFaces& faces, std::string_view utf8) {
  const int points = faces.playfieldPoints();
  auto found = std::find_if(kept_.begin(), kept_.end(),
                            [&](const Coverage& c) { return c.points == points && c.text == utf8; });
  if (found != kept_.end()) {
    kept_.splice(kept_.end(), kept_, found);
    return &kept_.back();
  }
  // Rendered in white, the face's alpha is the coverage whatever the colour.
  SurfacePtr glyphs = faces.render(TextFaces::Face::Playfield, utf8, SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  if (kept_.size() == kMostKept) kept_.pop_front();
  Coverage& c = kept_.emplace_back(Coverage{points, std::string(utf8), glyphs->w, glyphs->h, {}, {}});
  c.alpha.resize(static_cast<std::size_t>(c.width) * c.height);
  int left = c.width, top = c.height, right = -1, bottom = -1;
  for (int y = 0; y < c.height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
    for (int x = 0; x < c.width; ++x) {
      const Uint8 a = static_cast<Uint8>((row[x] & glyphs->format->Amask) >> glyphs->format->Ashift);
      c.alpha[static_cast<std::size_t>(y) * c.width + x] = a;
      if (!a) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  c.inked = right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
  return &c;
}

SDL_Rect PrintedText::print(const TextFaces& faces, std::string_view utf8, SDL_Color color,
                            std::span<SDL_Surface* const> targets, int left, int top) {
  const Coverage* c = coverage(faces, utf8);
  if (!c || targets.empty()) return {};
  SDL_Surface* first = targets[0];
  const SDL_Rect placed{left + c->inked.x, top + c->inked.y, c->inked.w, c->inked.h};
  const SDL_Rect surface{0, 0, first->w, first->h};
  SDL_Rect drawn;
  if (!SDL_IntersectRect(&placed, &surface, &drawn)) return {};
  const Uint32 colour = SDL_MapRGB(first->format, color.r, color.g, color.b);
  auto row = [&](SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + drawn.x; };
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    const Uint8* alpha = c->alpha.data() + static_cast<std::size_t>(y - top) * c->width + (drawn.x - left);
    Uint32* pixel = row(first, y);
    for (int x = 0; x < drawn.w; ++x) {
      if (alpha[x] == 0) continue;
      const Uint32 under = pixel[x];
      pixel[x] = alpha[x] == 255 ? (under & 0xFF000000) | colour : BlendPixel(colour, under, alpha[x]);
      // The other renderings mostly hold the same pixel here, which then blends the same.
      for (SDL_Surface* other : targets.subspan(1)) {
        Uint32& o = row(other, y)[x];
        o = o == under ? pixel[x] : alpha[x] == 255 ? (o & 0xFF000000) | colour : BlendPixel(colour, o, alpha[x]);
      }
    }
  }
  return drawn;
}

}  // namespace koromu
