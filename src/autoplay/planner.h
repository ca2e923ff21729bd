#pragma once
// Chooses where the current pair goes: every reachable placement of it, then of the preview
// pair, judged by the stage's own goal and by how safe and how promising the well is left.
#include <cstdint>
#include <optional>

#include "autoplay/board_model.h"
#include "autoplay/placements.h"

namespace koromu::autoplay {

// What the stage asks for, from its clear condition.
struct Goal {
  enum class Kind { Chains, VanishCount, AllGarbage, AllClear };
  Kind kind = Kind::Chains;
  int target = 0;  // the chain length to make (0: as long as possible), or the blobs still to vanish

  static Goal FromClearType(int clearType, int remaining);
};

struct Pair {
  int8_t pivot = 1, child = 1;  // colours
};

// The chain length that one or two more blobs of one colour could set off, the best over every
// column and colour; a trigger that needs two blobs counts a little less.
double ChainPotential(const BoardModel& board);

class Planner {
 public:
  // The placement to take, or nothing when the pair cannot move at all.
  std::optional<Placement> choose(const BoardModel& board, Pair current, Pair next, const Goal& goal) const;
};

}  // namespace koromu::autoplay
