// Tiles on the playfield and the next pair in the preview box.
#include "game/game.h"

namespace koromu {
namespace {

constexpr int kTile = 20;  // sheet tiles are 20 x 20 pixels

}  // namespace

void Game::DrawTile(int16_t code, int16_t x, int16_t y) {
  const int cell = kTile * Zoom;
  tk.copyTile(SurfaceId::Pict, (code % 16) * kTile, (code / 16) * kTile, x * cell, y * cell, cell);
}

void Game::DrawNextPair() {
  if (!ShowNext || State < Falling || State > StageClear) {
    tk.clearSurface(SurfaceId::PicNext);
    return;
  }
  // Upright, child on top, the seam on the box's middle line; always 1:1.
  const Size box = tk.surfaceSize(SurfaceId::PicNext);
  const int px = (box.width - kTile) / 2;
  const int py = box.height / 2;
  tk.copyTile(SurfaceId::PicNext, FaceTile(NextPivotColor) * kTile, 0, px, py, kTile);
  tk.copyTile(SurfaceId::PicNext, 0, NextChildColor * kTile, px, py - kTile, kTile);
}

}  // namespace koromu
