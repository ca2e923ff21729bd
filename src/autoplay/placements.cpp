/*
 * Searches outward from the spawn cell one key at a time, and lays a chosen result into a board.
 * The list of placements found doubles as the search queue, so it is ordered by number of keys,
 * starting with the empty sequence at the spawn itself.
 */
#include "autoplay/placements.h"

#include <array>

#include "game/key_codes.h"

namespace koromu::autoplay {

std::vector<Placement> ReachablePlacements(const BoardModel& board) {
  std::vector<Placement> found;
  const int spawn = kSpawnColumn - board.fieldLeft();
  const auto free = [&](int column, int row) {
    return column >= 0 && column < board.width() && board.at(column, row) == kEmpty;
  };
  if (!free(spawn, kSpawnRow)) return found;
  // Breadth-first over (column, rotation), so each key sequence is a shortest one.
  std::array<std::array<int, 4>, kMaxColumns> seen{};  // 0 unseen, else index + 1 into found
  found.push_back({spawn, kChildAbove, {}});
  seen[spawn][kChildAbove] = 1;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // A copy, since push_back below can move the vector's storage.
    const Placement from = found[i];
    // Rotations count modulo 4, so Z's 3 steps forward are one step back.
    const std::pair<int16_t, int> actions[] = {{VK_X, 1}, {VK_Z, 3}, {VK_LEFT, -1}, {VK_RIGHT, 1}};
    for (const auto& [key, amount] : actions) {
      PairPlace pair{from.pivotColumn, kSpawnRow, from.rotation};
      const bool done = key == VK_X || key == VK_Z ? Rotate(pair, amount, free) : Shift(pair, amount, free);
      if (!done || seen[pair.pivotX][pair.rotation]) continue;
      Placement next{pair.pivotX, pair.rotation, from.keys};
      next.keys.push_back(key);
      found.push_back(std::move(next));
      // The size after the push is this entry's index plus 1, so it can't be mistaken for unseen.
      seen[pair.pivotX][pair.rotation] = static_cast<int>(found.size());
    }
  }
  return found;
}

bool Land(BoardModel& board, const Placement& placement, int8_t pivotColour, int8_t childColour) {
  // The lower blob is passed first, which is the child only in this rotation.
  if (placement.rotation == kChildBelow) return board.drop(placement.childColumn(), childColour, placement.pivotColumn, pivotColour);
  return board.drop(placement.pivotColumn, pivotColour, placement.childColumn(), childColour);
}

}  // namespace koromu::autoplay
