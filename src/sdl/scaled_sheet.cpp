/*
 * Draws square tiles from a sheet at whole-number zooms. A copy first gets its clipped target
 * rectangle from area, then takes the sheet enlarged by that factor from scaledBy, which builds it
 * on first use and keeps it, and finally moves the rectangle over row by row.
 */
#include "sdl/scaled_sheet.h"

#include <algorithm>
#include <cstring>

namespace koromu {

namespace {

const Uint32* Row(const SDL_Surface* s, int y) {
  // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Nearest neighbour: every sheet pixel becomes a factor x factor block.
SurfacePtr ScaleUp(const SDL_Surface* sheet, int factor) {
  SurfacePtr scaled = MakeSurface(sheet->w * factor, sheet->h * factor);
  if (!scaled) return nullptr;
  for (int y = 0; y < scaled->h; ++y) {
    const Uint32* from = Row(sheet, y / factor);
    Uint32* to = Row(scaled.get(), y);
    for (int x = 0; x < scaled->w; ++x) to[x] = from[x / factor];
  }
  return scaled;
}

}  // namespace

ScaledSheet::ScaledSheet(SurfacePtr sheet) {
  if (sheet) scaled_.push_back(std::move(sheet));
}

const SDL_Surface* ScaledSheet::scaledBy(int factor) {
  if (scaled_.empty() || factor < 1) return nullptr;
  // Slots for factors not yet asked for stay null. Growing the vector moves only the owning
  // pointers, so surfaces handed out earlier stay where they are.
  if (scaled_.size() < static_cast<std::size_t>(factor)) scaled_.resize(factor);
  SurfacePtr& s = scaled_[factor - 1];
  if (!s) s = ScaleUp(scaled_[0].get(), factor);
  return s.get();
}

SDL_Rect ScaledSheet::area(int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize, const SDL_Rect& clip) const {
  const SDL_Surface* plain = sheet();
  if (!plain || dstSize % kTile != 0 || dstSize <= 0) return {};
  const int factor = dstSize / kTile;
  const int sx = srcLeft * factor, sy = srcTop * factor;
  // dstLeft - sx is where the left edge of the whole scaled sheet would fall. With srcLeft 20,
  // dstLeft 100 and dstSize 40, the factor is 2, sx is 40 and that edge is 60, so dstLeft decides;
  // a negative srcLeft puts the edge right of dstLeft and narrows the result.
  const int x0 = std::max({clip.x, dstLeft, dstLeft - sx});
  const int x1 = std::min({clip.x + clip.w, dstLeft + dstSize, dstLeft - sx + plain->w * factor});
  const int y0 = std::max({clip.y, dstTop, dstTop - sy});
  const int y1 = std::min({clip.y + clip.h, dstTop + dstSize, dstTop - sy + plain->h * factor});
  if (x0 >= x1 || y0 >= y1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void ScaledSheet::copy(int srcLeft, int srcTop, SDL_Surface* target, int dstLeft, int dstTop, int dstSize,
                       const SDL_Rect& clip) {
  const SDL_Rect drawn = area(srcLeft, srcTop, dstLeft, dstTop, dstSize, clip);
  const SDL_Surface* source = drawn.w > 0 ? scaledBy(dstSize / kTile) : nullptr;
  if (!source) return;
  const int factor = dstSize / kTile, sx = srcLeft * factor, sy = srcTop * factor;
  const std::size_t bytes = static_cast<std::size_t>(drawn.w) * sizeof(Uint32);
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y)
    std::memcpy(Row(target, y) + drawn.x, Row(source, sy + y - dstTop) + (sx + drawn.x - dstLeft), bytes);
}

}  // namespace koromu
