#include "sdl/damage.h"

namespace koromu {

namespace {

// Beyond this many the whole bounding box is cheaper to compose and send than the pieces.
constexpr std::size_t kMostRects = 32;

// Side by side in one row, or one above the other in one column, touching or overlapping.
bool Joinable(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.y == b.y && a.h == b.h) return b.x <= a.x + a.w && a.x <= b.x + b.w;
  if (a.x == b.x && a.w == b.w) return b.y <= a.y + a.h && a.y <= b.y + b.h;
  return false;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

}  // namespace

bool RectInside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

void Damage::add(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  for (const SDL_Rect& d : rects_)
    if (RectInside(r, d)) return;
  SDL_Rect joined = r;
  // A join can make the result joinable with another, as when the rows of a repaint stack up.
  for (std::size_t i = rects_.size(); i-- > 0;) {
    if (!Joinable(rects_[i], joined) && !RectInside(rects_[i], joined)) continue;
    joined = Union(rects_[i], joined);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
    i = rects_.size();
  }
  rects_.push_back(joined);
  if (rects_.size() > kMostRects) {
    SDL_Rect box = rects_[0];
    for (const SDL_Rect& d : rects_) box = Union(box, d);
    rects_.assign(1, box);
  }
}

}  // namespace koromu
