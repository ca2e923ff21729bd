// Settling: one row per tick closes the lowest gap of every column, then links.
#include "game/game.h"
#include "game/neighbours.h"

namespace koromu {

namespace {

// Closes the lowest gap of column x by pulling everything above it down one row.
bool CloseLowestGap(Grid& board, int x) {
  int y = kWellBottom;
  while (y >= kWellTop && board(x, y) != TileEmpty && board(x, y) != TileGap) --y;
  if (y < kWellTop || board(x, y) != TileGap) return false;
  for (int r = y; r >= kWellTop; --r) board(x, r) = board(x, r - 1);
  return true;
}

// Rejoins every blob of column x's stack to its same-coloured neighbours.
void RelinkColumn(Grid& board, int x) {
  for (int y = kWellBottom; y >= kWellTop && board(x, y) != TileEmpty; --y) {
    if (!IsBlob(board(x, y))) continue;
    const int16_t c = ColourOf(board(x, y));
    int16_t m = 0;
    for (int i = 0; i < 4; ++i)
      if (ColourOf(board(x + kNeighbours[i].dx, y + kNeighbours[i].dy)) == c) m = static_cast<int16_t>(m | LinkTo(i));
    board(x, y) = static_cast<int16_t>(BlobTile(c) + m);
  }
}

}  // namespace

void Game::SettleTick() {
  bool moved = false;
  for (int x = FieldLeft; x <= FieldRight; ++x) moved = CloseLowestGap(Board, x) || moved;
  if (moved) {
    Pict_Paint();
    return;
  }
  for (int x = FieldLeft; x <= FieldRight; ++x) RelinkColumn(Board, x);
  Pict_Paint();
  CheckVanish();
}

}  // namespace koromu
