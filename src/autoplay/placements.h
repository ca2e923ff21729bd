#pragma once
// Where a new pair can be brought before it starts to fall, and the keys that bring it there.
#include <cstdint>
#include <vector>

#include "autoplay/board_model.h"
#include "game/pair_moves.h"

namespace koromu::autoplay {

struct Placement {
  int pivotColumn = 0;  // model columns (0 = FieldLeft)
  int rotation = 0;     // where the child is: 0 above, 1 right, 2 below, 3 left
  std::vector<int16_t> keys;  // rotations and moves from the spawn, without the final drop

  int childColumn() const { return pivotColumn + ChildDx(rotation); }
};

// Every (column, rotation) the pair can reach from the spawn cell by the game's own moves and
// rotations (kicks included) while it is still in the top row, with a shortest key sequence.
// The search runs on the cells of rows -1..1 as the model holds them.
std::vector<Placement> ReachablePlacements(const BoardModel& board);

// Lays the pair into a copy of the board as it would come to rest.
bool Land(BoardModel& board, const Placement& placement, int8_t pivotColour, int8_t childColour);

}  // namespace koromu::autoplay
