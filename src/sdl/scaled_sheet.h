#pragma once
// The tile sheet and its copies scaled by each whole factor, each made once, so that a tile
// copy at any zoom is whole rows of pixels copied from the sheet of its size.
#include <vector>

#include "sdl/sdl_surface.h"

namespace koromu {

class ScaledSheet {
 public:
  static constexpr int kTile = 20;

  explicit ScaledSheet(SurfacePtr sheet);

  // The part of `clip` that the copy of the sheet tile at (srcLeft, srcTop) onto the dstSize
  // square at (dstLeft, dstTop) covers, clipped to the sheet too; empty unless dstSize is kTile
  // times a whole factor.
  SDL_Rect area(int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize, const SDL_Rect& clip) const;
  // Makes that copy onto `target` (the window's format), `clip` lying within it.
  void copy(int srcLeft, int srcTop, SDL_Surface* target, int dstLeft, int dstTop, int dstSize, const SDL_Rect& clip);

  // Scales the sheet for tiles of this size now rather than at the first copy.
  void prepare(int tileSize) {
    if (tileSize % kTile == 0) scaledBy(tileSize / kTile);
  }

  const SDL_Surface* sheet() const { return scaled_.empty() ? nullptr : scaled_[0].get(); }

 private:
  const SDL_Surface* scaledBy(int factor);

  std::vector<SurfacePtr> scaled_;  // [factor - 1]; [0] is the sheet itself
};

}  // namespace koromu
