/*
 * Plays a move out on a copy of the well. FromGame copies the cells, drop lays a pair on its
 * columns, and resolve alternates settle and vanishOnce until a pass removes nothing. The group
 * search and the vanishing share one board of marks, which keeps any cell from being counted
 * twice.
 */
#include "autoplay/board_model.h"

#include "game/game.h"

namespace koromu::autoplay {

BoardModel::BoardModel(int fieldLeft, int fieldWidth, int linkCount)
    : left_(fieldLeft), width_(fieldWidth), linkCount_(linkCount) {}

BoardModel BoardModel::FromGame(const Game& game) {
  BoardModel model(game.FieldLeft, game.FieldRight - game.FieldLeft + 1, game.LinkCount);
  for (int c = 0; c < model.width_; ++c)
    for (int y = kWellTop; y <= kWellBottom; ++y) {
      // The game's columns start at FieldLeft, the model's at 0.
      const int16_t code = game.Board(game.FieldLeft + c, y);
      model.set(c, y, code == TileGarbage ? kGarbage : static_cast<int8_t>(ColourOf(code)));
    }
  return model;
}

// Searches upwards from the bottom and stops at the first empty cell, so the answer is the top of
// the pile only when the column has no holes.
int BoardModel::landingRow(int column) const {
  int row = kWellBottom;
  while (row >= kWellTop && at(column, row) != kEmpty) --row;
  return row;
}

bool BoardModel::drop(int pivotColumn, int8_t pivotColour, int childColumn, int8_t childColour) {
  const int pivotRow = landingRow(pivotColumn);
  if (pivotRow < kWellTop) return false;
  set(pivotColumn, pivotRow, pivotColour);
  // Looked up after the pivot is laid, so in a shared column the child lands on top of it. If the
  // child has no room, the pivot stays on the board.
  const int childRow = landingRow(childColumn);
  if (childRow < kWellTop) return false;
  set(childColumn, childRow, childColour);
  return true;
}

void BoardModel::settle() {
  for (int c = 0; c < width_; ++c) {
    // The next row to fill. With blobs in the bottom row and two rows above it, the first stays
    // and the second drops by one. Each cell is emptied before it is written, so a blob already in
    // place survives.
    int write = kWellBottom;
    for (int y = kWellBottom; y >= kWellTop; --y)
      if (at(c, y) != kEmpty) {
        const int8_t v = at(c, y);
        set(c, y, kEmpty);
        set(c, write--, v);
      }
  }
}

int BoardModel::searchGroup(int column, int row, Marks& marks, Queue& queue) const {
  const int8_t colour = at(column, row);
  marks[column][row - kWellTop] = 1;
  return SearchGroup({static_cast<int16_t>(column), static_cast<int16_t>(row)}, queue.data(), [&](int c, int y) {
    // A cell is marked as soon as it is accepted, so it cannot enter the queue twice.
    if (!inside(c, y) || marks[c][y - kWellTop] != 0 || at(c, y) != colour) return false;
    marks[c][y - kWellTop] = 1;
    return true;
  });
}

Resolution BoardModel::vanishOnce() {
  Marks marks{};
  Queue queue;
  Resolution step;
  // The upward scan ends at the first empty cell, which is right only for a settled board; resolve
  // calls settle before each pass.
  for (int c = 0; c < width_; ++c)
    for (int y = kWellBottom; y >= kWellTop && at(c, y) != kEmpty; --y) {
      if (at(c, y) <= 0 || marks[c][y - kWellTop]) continue;
      const int n = searchGroup(c, y, marks, queue);
      // A group that is too small keeps its mark of 1, so its other cells are not searched again.
      if (n < linkCount_) continue;
      step.blobs += n;
      for (int i = 0; i < n; ++i) {
        marks[queue[i].x][queue[i].y - kWellTop] = 2;
        for (const Step& next : kNeighbours) {
          const int nc = queue[i].x + next.dx, ny = queue[i].y + next.dy;
          // Garbage touched by several vanishing blobs is counted once, by the first that reaches
          // it.
          if (inside(nc, ny) && at(nc, ny) == kGarbage && marks[nc][ny - kWellTop] != 2) {
            marks[nc][ny - kWellTop] = 2;
            ++step.garbage;
          }
        }
      }
    }
  if (step.blobs == 0) return step;
  // Cells are emptied only after the whole scan, since a hole made earlier would stop the scan
  // below blobs still to be checked.
  for (int c = 0; c < width_; ++c)
    for (int y = kWellTop; y <= kWellBottom; ++y)
      if (marks[c][y - kWellTop] == 2) set(c, y, kEmpty);
  return step;
}

// Four blobs vanishing, then five more after the fall, give chain 2 and blobs 9. Each counted step
// removes blobs, so the loop must end.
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

bool BoardModel::spawnBlocked() const {
  const int column = kSpawnColumn - left_;
  // A spawn column outside the model counts as free.
  return column >= 0 && column < width_ && at(column, kSpawnRow) != kEmpty;
}

int BoardModel::groupSize(int column, int row) const {
  if (at(column, row) <= 0) return 0;
  Marks marks{};
  Queue queue;
  return searchGroup(column, row, marks, queue);
}

int BoardModel::count(bool garbage) const {
  int n = 0;
  for (int c = 0; c < width_; ++c)
    for (int y = kWellTop; y <= kWellBottom; ++y)
      if (garbage ? at(c, y) == kGarbage : at(c, y) > 0) ++n;
  return n;
}

}  // namespace koromu::autoplay
