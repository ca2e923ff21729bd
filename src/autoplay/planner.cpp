/*
 * Picks a placement by looking two pairs ahead. Each candidate for the current pair is laid into a
 * copy of the board and resolved, then scored by what the resolution earned plus how good the well
 * looks afterwards. The best few are played on with the candidates for the next pair, and the best
 * well reached there takes the place of the first well's score. The goal's kind selects the
 * formulas, so a new kind needs a case in the win test, the resolution value and the potential
 * value.
 */
#include "autoplay/planner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/clear_conditions.h"

namespace koromu::autoplay {

namespace {

// Wins and losses go through the same comparisons as ordinary scores. A win with the next pair is
// worth 1e7 - 1000.
constexpr double kWin = 1e7;
constexpr double kLoss = -1e9;
constexpr int kBeam = 8;  // first placements that are looked at one pair deeper

// Climbs each column from the bottom and stops at its first empty cell, so garbage above a gap
// does not count.
bool GarbageInStack(const BoardModel& board) {
  for (int c = 0; c < board.width(); ++c)
    for (int y = kWellBottom; y >= kScreenTop && board.at(c, y) != kEmpty; --y)
      if (board.at(c, y) == kGarbage) return true;
  return false;
}

bool Won(const Goal& goal, const Resolution& r, const BoardModel& after) {
  switch (goal.kind) {
    // A target of 0 means endless play, which no chain wins.
    case Goal::Kind::Chains: return goal.target > 0 && r.chain >= goal.target;
    case Goal::Kind::VanishCount: return r.blobs >= goal.target;
    case Goal::Kind::AllGarbage: return !GarbageInStack(after);
    case Goal::Kind::AllClear: return after.count(false) + after.count(true) == 0;
  }
  return false;
}

// What a resolution that did not win is worth by itself.
double ResolutionValue(const Goal& goal, const Resolution& r) {
  switch (goal.kind) {
    case Goal::Kind::Chains:
      // With a target, only the blobs cleared count here. Without one the cube favours a single
      // long chain: 2 gives 480, 3 gives 1620, and a single step gives nothing.
      return goal.target > 0 ? 5.0 * r.blobs : r.chain >= 2 ? 60.0 * r.chain * r.chain * r.chain : 0.0;
    case Goal::Kind::VanishCount: return 100.0 * r.blobs + 40.0 * r.chain;
    case Goal::Kind::AllGarbage: return 400.0 * r.garbage + 10.0 * r.blobs;
    case Goal::Kind::AllClear: return 30.0 * r.blobs + 30.0 * r.garbage;
  }
  return 0;
}

// The lie of the well: room near the spawn column, an even surface, blobs of one colour together.
double ShapeValue(const BoardModel& board) {
  const int spawn = kSpawnColumn - board.fieldLeft();
  double value = 0;
  int filled = 0;
  for (int c = 0; c < board.width(); ++c) {
    const int h = board.height(c);
    filled += h;
    if (h > 8) value -= 150.0 * (h - 8) * (h - 8);
    // Added to the line above, so the spawn column is punished earlier and harder: at height 9 it
    // loses 150 and then 800 * 8 = 6400.
    if (c == spawn && h > 7) value -= 800.0 * (h - 7) * (h - 7) * (h - 7);
    if (c + 1 < board.width()) value -= 4.0 * std::abs(h - board.height(c + 1));
    for (int y = kWellBottom; y > kWellBottom - h; --y) {
      const int8_t colour = board.at(c, y);
      if (colour <= 0) continue;
      // Looks only up and to the right, so each touching pair of equal blobs earns its 12 once.
      if (y - 1 >= kWellTop && board.at(c, y - 1) == colour) value += 12;
      if (c + 1 < board.width() && board.at(c + 1, y) == colour) value += 12;
    }
  }
  const int room = board.width() * 12;
  // The penalty starts above two thirds of 12 rows per column. With six columns room is 72, so 48
  // filled cells cost nothing and 50 cost 20 * (150 - 144) = 120.
  if (filled * 3 > room * 2) value -= 20.0 * (filled * 3 - room * 2);
  return value;
}

double PotentialValue(const Goal& goal, double potential) {
  switch (goal.kind) {
    case Goal::Kind::Chains: {
      // Potential beyond the target adds nothing: with target 3, a potential of 3.6 counts as 3
      // and gives 40 * 27 = 1080. This keeps the planner from building past what the stage asks
      // for.
      const double p = goal.target > 0 ? std::min(potential, static_cast<double>(goal.target)) : potential;
      return 40.0 * p * p * p;
    }
    case Goal::Kind::VanishCount: return 30.0 * potential * potential;
    case Goal::Kind::AllGarbage: return 20.0 * potential * potential;
    case Goal::Kind::AllClear: return 10.0 * potential * potential;
  }
  return 0;
}

double BoardValue(const Goal& goal, const BoardModel& board) {
  double value = ShapeValue(board) + PotentialValue(goal, ChainPotential(board));
  if (goal.kind == Goal::Kind::AllGarbage) value -= 60.0 * board.count(true);
  if (goal.kind == Goal::Kind::AllClear) value -= 25.0 * (board.count(false) + board.count(true));
  return value;
}

struct Outcome {
  BoardModel board;
  double value;  // what the landing itself earned; kLoss or a win's worth decide at once
  bool final;    // won or lost: nothing after it matters
};

// Works on its own copy, so the caller's board can serve for the next candidate. A placement that
// cannot be laid is a loss and returns the board unchanged.
Outcome Play(const BoardModel& before, const Placement& placement, Pair pair, const Goal& goal, int depth) {
  Outcome o{before, 0, false};
  if (!Land(o.board, placement, pair.pivot, pair.child)) return {before, kLoss, true};
  const Resolution r = o.board.resolve();
  // Tested before the blocked spawn, so a resolution that meets the goal wins even if the spawn is
  // left blocked.
  if (Won(goal, r, o.board)) return {o.board, kWin - depth * 1000.0, true};
  if (o.board.spawnBlocked()) return {o.board, kLoss, true};
  o.value = ResolutionValue(goal, r);
  return o;
}

// The same shape twice (a pair of one colour turned upside down) needs looking at only once.
bool SameShape(const Placement& a, const Placement& b, Pair pair) {
  if (pair.pivot != pair.child) return false;
  // Upright pairs match by pivot column, flat ones by their left column: pivot 2 with the child
  // right and pivot 3 with the child left both cover columns 2 and 3.
  return (a.rotation % 2 == 0 && b.rotation % 2 == 0 && a.pivotColumn == b.pivotColumn) ||
         (a.rotation % 2 == 1 && b.rotation % 2 == 1 &&
          std::min(a.pivotColumn, a.childColumn()) == std::min(b.pivotColumn, b.childColumn()));
}

// Of two equal shapes the earlier one stays, and since the search yields shorter key sequences
// first, that one never needs more keys than its twin.
std::vector<Placement> Candidates(const BoardModel& board, Pair pair) {
  std::vector<Placement> all = ReachablePlacements(board), kept;
  for (auto& p : all)
    if (std::none_of(kept.begin(), kept.end(), [&](const Placement& k) { return SameShape(k, p, pair); }))
      kept.push_back(std::move(p));
  return kept;
}

}  // namespace

// The remaining count matters only for the Count kind; a chain goal takes its target from the
// condition itself.
Goal Goal::FromClearType(int clearType, int remaining) {
  const ClearCondition condition = ConditionOf(static_cast<int16_t>(clearType));
  switch (condition.kind) {
    case ClearKind::Chain: return {Kind::Chains, condition.target};
    case ClearKind::AllGarbage: return {Kind::AllGarbage, 0};
    case ClearKind::AllBlobs: return {Kind::AllClear, 0};
    case ClearKind::Count: return {Kind::VanishCount, remaining};
    case ClearKind::Endless: break;
  }
  return {Kind::Chains, 0};  // endless: chains as long as they come
}

double ChainPotential(const BoardModel& board) {
  double best = 0;
  for (int c = 0; c < board.width(); ++c) {
    const int row = board.landingRow(c);
    if (row < 0) continue;
    int8_t tried[3] = {0, 0, 0};
    // The neighbours below, left and right of the landing cell supply the colours to try. On the
    // bottom row the landing cell itself stands in for the one below.
    const int8_t around[3] = {board.at(c, row + 1 <= kWellBottom ? row + 1 : row),
                              c > 0 ? board.at(c - 1, row) : kEmpty,
                              c + 1 < board.width() ? board.at(c + 1, row) : kEmpty};
    for (int i = 0; i < 3; ++i) {
      const int8_t colour = around[i];
      // Values of 0 or less are rejected first, so the zeros that fill tried never pass for a
      // colour.
      if (colour <= 0 || std::find(tried, tried + 3, colour) != tried + 3) continue;
      tried[i] = colour;
      for (int blobs = 1; blobs <= 2; ++blobs) {
        BoardModel trial = board;
        trial.set(c, row, colour);
        if (blobs == 2) trial.set(c, row - 1, colour);
        if (trial.groupSize(c, row) < board.linkCount()) continue;
        // A chain of 2 set off by one blob counts 2.0, by two blobs 1.6. Once one blob is enough,
        // the break skips the trial with two.
        const double chain = trial.resolve().chain - (blobs == 2 ? 0.4 : 0.0);
        best = std::max(best, chain);
        break;
      }
    }
  }
  return best;
}

std::optional<Placement> Planner::choose(const BoardModel& board, Pair current, Pair next, const Goal& goal) const {
  const std::vector<Placement> first = Candidates(board, current);
  if (first.empty()) return std::nullopt;

  struct Scored {
    std::size_t index;
    Outcome outcome;
    double estimate;
  };
  std::vector<Scored> scored;
  for (std::size_t i = 0; i < first.size(); ++i) {
    Outcome o = Play(board, first[i], current, goal, 0);
    const double estimate = o.final ? o.value : o.value + BoardValue(goal, o.board);
    // Candidates come in order of key count, so this is a win with the fewest keys, and the next
    // pair need not be looked at.
    if (o.final && o.value > 0) return first[i];  // a win now
    scored.push_back({i, std::move(o), estimate});
  }
  std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.estimate > b.estimate; });

  // Below kLoss, so a placement is still chosen when every one of them loses.
  double bestValue = -std::numeric_limits<double>::infinity();
  std::size_t best = scored.front().index;
  for (std::size_t k = 0; k < scored.size() && k < static_cast<std::size_t>(kBeam); ++k) {
    const Scored& s = scored[k];
    double value = s.estimate;
    if (!s.outcome.final) {
      // Stays at kLoss when the next pair has no placement at all.
      double deeper = kLoss;
      for (const Placement& p : Candidates(s.outcome.board, next)) {
        const Outcome o = Play(s.outcome.board, p, next, goal, 1);
        deeper = std::max(deeper, o.final ? o.value : o.value + BoardValue(goal, o.board));
      }
      // Uses the outcome's value, not the estimate: the first well was only a stage on the way,
      // and deeper already holds the value of the well after the second pair.
      value = s.outcome.value + deeper;
    }
    // Strictly greater, so a tie keeps the placement that came earlier by estimate.
    if (value > bestValue) {
      bestValue = value;
      best = s.index;
    }
  }
  return first[best];
}

}  // namespace koromu::autoplay
