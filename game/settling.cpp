// Settling: one row per tick closes the lowest gap of every column, then links.
#include "game/game.h"

namespace koromu {

namespace {

// Closes the lowest gap of column x by pulling everything above it down one row.
bool CloseLowestGap(Grid& board, int x) {
  int y = 11;
  while (y >= -2 && board(x, y) != TileEmpty && board(x, y) != TileGap) --y;
  if (y < -2 || board(x, y) != TileGap) return false;
  for (int r = y; r >= -2; --r) board(x, r) = board(x, r - 1);
  return true;
}

// Rejoins every blob of column x's stack to its same-coloured neighbours.
void RelinkColumn(Grid& board, int x) {
  for (int y = 11; y >= -2 && board(x, y) != TileEmpty; --y) {
    if (board(x, y) <= 15) continue;
    const int16_t c = ColourOf(board(x, y));
    int16_t m = 0;
    if (ColourOf(board(x + 1, y)) == c) m |= LinkRight;
    if (ColourOf(board(x, y + 1)) == c) m |= LinkDown;
    if (ColourOf(board(x - 1, y)) == c) m |= LinkLeft;
    if (ColourOf(board(x, y - 1)) == c) m |= LinkUp;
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
