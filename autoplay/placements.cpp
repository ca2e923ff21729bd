/*
 * Lists where a new pair can be steered while still in its spawn row, with the keys that bring it
 * there, and drops a chosen placement onto a board. The search repeats the game's own rules for
 * turning and moving, so the keys have the same effect in play. The pair itself is never on the
 * board, so it cannot block its own moves.
 */
#include "autoplay/placements.h"

#include <array>

#include "game/tiles.h"

namespace koromu::autoplay {

namespace {

constexpr int kSpawnRow = 0;
// Child's offset from the pivot by rotation: above, right, below, left.
constexpr int kChildDx[4] = {0, 1, 0, -1}, kChildDy[4] = {-1, 0, 1, 0};

struct PairAt {
  int x, rotation;
};

// Only the column is checked against the edges; the rows asked for are the spawn row and its two
// neighbours.
bool Free(const BoardModel& board, int column, int row) {
  return column >= 0 && column < board.width() && board.at(column, row) == kEmpty;
}

// The game's rotation: the child swings round the pivot; blocked at the side, the pair is
// pushed one column away; blocked above or below, nothing turns.
bool Rotate(const BoardModel& board, PairAt& pair, int step) {
  // A step of 3 is a turn back by one: from 0 it gives 3, from 1 it gives 0.
  const int turned = (pair.rotation + step) % 4;
  if (Free(board, pair.x + kChildDx[turned], kSpawnRow + kChildDy[turned])) {
    pair.rotation = turned;
    return true;
  }
  // The child takes the cell the pivot leaves, so only the pivot's new cell has to be free.
  if (turned == 1 && Free(board, pair.x - 1, kSpawnRow)) {
    pair = {pair.x - 1, turned};
    return true;
  }
  if (turned == 3 && Free(board, pair.x + 1, kSpawnRow)) {
    pair = {pair.x + 1, turned};
    return true;
  }
  return false;
}

bool Move(const BoardModel& board, PairAt& pair, int dx) {
  const int x = pair.x + dx;
  if (!Free(board, x, kSpawnRow) ||
      !Free(board, x + kChildDx[pair.rotation], kSpawnRow + kChildDy[pair.rotation]))
    return false;
  pair.x = x;
  return true;
}

}  // namespace

std::vector<Placement> ReachablePlacements(const BoardModel& board) {
  std::vector<Placement> found;
  const int spawn = 7 - board.fieldLeft();
  if (!Free(board, spawn, kSpawnRow)) return found;
  // Breadth-first over (column, rotation), so each key sequence is a shortest one.
  std::array<std::array<int, 4>, kMaxColumns> seen{};  // 0 unseen, else index + 1 into found
  found.push_back({spawn, 0, {}});
  seen[spawn][0] = 1;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // A copy, because push_back below may move the vector's contents.
    const Placement from = found[i];
    // The amount is a rotation step for X and Z, and a column offset for the arrows.
    const std::pair<int16_t, int> actions[] = {{VK_X, 1}, {VK_Z, 3}, {VK_LEFT, -1}, {VK_RIGHT, 1}};
    for (const auto& [key, amount] : actions) {
      PairAt pair{from.pivotColumn, from.rotation};
      const bool done = key == VK_X || key == VK_Z ? Rotate(board, pair, amount) : Move(board, pair, amount);
      if (!done || seen[pair.x][pair.rotation]) continue;
      Placement next{pair.x, pair.rotation, from.keys};
      next.keys.push_back(key);
      found.push_back(std::move(next));
      seen[pair.x][pair.rotation] = static_cast<int>(found.size());
    }
  }
  return found;
}

// The lower blob has to be dropped first. In rotation 2 that is the child, so the two swap roles;
// otherwise the pivot goes first. False means a column was full.
bool Land(BoardModel& board, const Placement& placement, int8_t pivotColour, int8_t childColour) {
  if (placement.rotation == 2) return board.drop(placement.childColumn(), childColour, placement.pivotColumn, pivotColour);
  return board.drop(placement.pivotColumn, pivotColour, placement.childColumn(), childColour);
}

}  // namespace koromu::autoplay
