/*
 * A small copy of the playing field on which the computer player tries moves without touching the
 * game. FromGame takes the copy, drop adds a pair, and resolve then alternates settle and
 * vanishOnce until nothing more vanishes, adding up the chain. Columns count from 0 at the field's
 * left edge, and a cell above zero is a blob's colour, without the link bits of the game's tile
 * codes.
 */
#include "autoplay/board_model.h"

#include "game/game.h"

namespace koromu::autoplay {

BoardModel::BoardModel(int fieldLeft, int fieldWidth, int linkCount)
    : left_(fieldLeft), width_(fieldWidth), linkCount_(linkCount) {}

// Dividing by 16 strips the links: code 53 is colour 3 with mask 5 and becomes 3. A TileGap
// becomes 0. Garbage (code 2) would become 0 too, hence its own case.
BoardModel BoardModel::FromGame(const Game& game) {
  BoardModel model(game.FieldLeft, game.FieldRight - game.FieldLeft + 1, game.LinkCount);
  for (int c = 0; c < model.width_; ++c)
    for (int y = kTopRow; y <= kBottomRow; ++y) {
      const int16_t code = game.Board(game.FieldLeft + c, y);
      model.set(c, y, code == TileGarbage ? kGarbage : static_cast<int8_t>(ColourOf(code)));
    }
  return model;
}

// The lowest empty cell of the column, or kTopRow - 1 when it is full, which callers must test
// before using the row. A hole under other blobs would be found first, so the column should be
// settled.
int BoardModel::landingRow(int column) const {
  int row = kBottomRow;
  while (row >= kTopRow && at(column, row) != kEmpty) --row;
  return row;
}

// The first blob is placed before the second one's row is looked up, so in a shared column the
// second rests on the first. On false the board may already hold the first blob.
bool BoardModel::drop(int pivotColumn, int8_t pivotColour, int childColumn, int8_t childColour) {
  const int pivotRow = landingRow(pivotColumn);
  if (pivotRow < kTopRow) return false;
  set(pivotColumn, pivotRow, pivotColour);
  const int childRow = landingRow(childColumn);
  if (childRow < kTopRow) return false;
  set(childColumn, childRow, childColour);
  return true;
}

void BoardModel::settle() {
  for (int c = 0; c < width_; ++c) {
    int write = kBottomRow;
    for (int y = kBottomRow; y >= kTopRow; --y)
      if (at(c, y) != kEmpty) {
        // Read before the cell is emptied, since write may be this very row. It is never above y,
        // so no unread cell is overwritten.
        const int8_t v = at(c, y);
        set(c, y, kEmpty);
        set(c, write--, v);
      }
  }
}

// Removes the groups of at least linkCount_ blobs, and the garbage beside them, in a single step.
// The board must be settled, because the scan of a column stops at its first empty cell.
Resolution BoardModel::vanishOnce() {
  // 0 unseen, 1 seen, 2 vanishing
  std::array<std::array<int8_t, kRowCount>, kMaxColumns> mark{};
  std::array<std::pair<int8_t, int8_t>, kMaxColumns * kRowCount> queue;
  static constexpr int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  const auto inside = [&](int c, int y) { return c >= 0 && c < width_ && y >= kTopRow && y <= kBottomRow; };
  Resolution step;
  for (int c = 0; c < width_; ++c)
    for (int y = kBottomRow; y >= kTopRow && at(c, y) != kEmpty; --y) {
      const int8_t colour = at(c, y);
      if (colour <= 0 || mark[c][y - kTopRow]) continue;
      int n = 0;
      queue[n++] = {static_cast<int8_t>(c), static_cast<int8_t>(y)};
      mark[c][y - kTopRow] = 1;
      for (int i = 0; i < n; ++i)
        for (int d = 0; d < 4; ++d) {
          const int nc = queue[i].first + dx[d], ny = queue[i].second + dy[d];
          if (inside(nc, ny) && !mark[nc][ny - kTopRow] && at(nc, ny) == colour) {
            mark[nc][ny - kTopRow] = 1;
            queue[n++] = {static_cast<int8_t>(nc), static_cast<int8_t>(ny)};
          }
        }
      // A group that is too small keeps mark 1, so its other cells do not start the search again.
      if (n < linkCount_) continue;
      step.blobs += n;
      for (int i = 0; i < n; ++i) {
        mark[queue[i].first][queue[i].second - kTopRow] = 2;
        for (int d = 0; d < 4; ++d) {
          const int nc = queue[i].first + dx[d], ny = queue[i].second + dy[d];
          // The mark keeps garbage that touches two vanishing groups from being counted twice.
          if (inside(nc, ny) && at(nc, ny) == kGarbage && mark[nc][ny - kTopRow] != 2) {
            mark[nc][ny - kTopRow] = 2;
            ++step.garbage;
          }
        }
      }
    }
  if (step.blobs == 0) return step;
  // Cells are emptied only after the whole scan; a hole made earlier would end a column's scan too
  // soon.
  for (int c = 0; c < width_; ++c)
    for (int y = kTopRow; y <= kBottomRow; ++y)
      if (mark[c][y - kTopRow] == 2) set(c, y, kEmpty);
  return step;
}

// Each pass that removes blobs is one chain link, however many groups went: 4 blobs, then 5 after
// the fall, give chain 2 and blobs 9. It ends because every further pass needs blobs removed by
// the last.
Resolution BoardModel::resolve() {
  Resolution total;
  for (;;) {
    settle();
    const Resolution step = vanishOnce();
    if (step.blobs == 0) return total;
    ++total.chain;
    total.blobs += step.blobs;
    total.garbage += step.garbage;
  }
}

// New pairs enter at the game's column 7, row 0; with a left edge of 5 that is column 2 here.
bool BoardModel::spawnBlocked() const {
  const int column = 7 - left_;
  return column >= 0 && column < width_ && at(column, 0) != kEmpty;
}

// Size of the same-coloured group around a cell, found by the same flood fill as in vanishOnce but
// leaving the board as it is; 0 for a cell without a colour.
int BoardModel::groupSize(int column, int row) const {
  const int8_t colour = at(column, row);
  if (colour <= 0) return 0;
  std::array<std::array<bool, kRowCount>, kMaxColumns> seen{};
  std::array<std::pair<int8_t, int8_t>, kMaxColumns * kRowCount> queue;
  int n = 0;
  queue[n++] = {static_cast<int8_t>(column), static_cast<int8_t>(row)};
  seen[column][row - kTopRow] = true;
  for (int i = 0; i < n; ++i)
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
      const int c = queue[i].first + dx, y = queue[i].second + dy;
      if (c < 0 || c >= width_ || y < kTopRow || y > kBottomRow || seen[c][y - kTopRow] || at(c, y) != colour) continue;
      seen[c][y - kTopRow] = true;
      queue[n++] = {static_cast<int8_t>(c), static_cast<int8_t>(y)};
    }
  return n;
}

int BoardModel::count(bool garbage) const {
  int n = 0;
  for (int c = 0; c < width_; ++c)
    for (int y = kTopRow; y <= kBottomRow; ++y)
      if (garbage ? at(c, y) == kGarbage : at(c, y) > 0) ++n;
  return n;
}

}  // namespace koromu::autoplay
