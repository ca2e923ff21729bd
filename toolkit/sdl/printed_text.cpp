/*
 * Keeps rendered texts in a list ordered by use, looked up by size, colour and text. A hit moves
 * to the end; a miss is rendered and added there, pushing out the front entry when the list is
 * full.
 */
#include "toolkit/sdl/printed_text.h"

#include <algorithm>

namespace koromu {

namespace {

// The outlined messages of two screens and the lines of the option menu fit.
constexpr std::size_t kMostKept = 24;

// The smallest rectangle holding every pixel with any coverage (an ARGB8888 surface).
SDL_Rect Inked(const SDL_Surface* glyphs) {
  // Starts inside out, so the first inked pixel sets every edge; right still at -1 afterwards
  // means there was none, and the rectangle is empty.
  int left = glyphs->w, top = glyphs->h, right = -1, bottom = -1;
  for (int y = 0; y < glyphs->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
    for (int x = 0; x < glyphs->w; ++x)
      if (row[x] & glyphs->format->Amask) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Uint32 RgbOf(SDL_Color c) { return static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b; }

}  // namespace

const PrintedText::Rendered* PrintedText::get(const TextFaces& faces, std::string_view utf8, SDL_Color color) {
  const int points = faces.playfieldPoints();
  const Uint32 rgb = RgbOf(color);
  auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Entry& e) {
    return e.points == points && e.rgb == rgb && e.text == utf8;
  });
  if (found == kept_.end()) {
    SurfacePtr glyphs = faces.render(TextFaces::Face::Playfield, utf8, color);
    if (!glyphs) return nullptr;
    // Makes room only after rendering succeeded, so a failure costs no kept text.
    if (kept_.size() == kMostKept) kept_.pop_front();
    const SDL_Rect inked = Inked(glyphs.get());
    kept_.push_back(Entry{points, std::string(utf8), rgb, Rendered{std::move(glyphs), inked}});
    found = std::prev(kept_.end());
  } else {
    // Relinks the node without copying it, so found stays valid.
    kept_.splice(kept_.end(), kept_, found);
  }
  // Points into the list: good until later calls push this entry out, so callers should not hold
  // on to it.
  return &found->rendered;
}

}  // namespace koromu
