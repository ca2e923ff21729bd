/*
 * Judges a game from its visible state and returns the first broken rule as text, or an empty
 * string. check tests the counters first, partly against values kept from the previous call, then
 * calls onEntering for rules that hold only at the moment a state begins, and last tests the board
 * as the current state allows it. It must therefore see the game after each tick: a skipped call
 * could miss a state change or a chain that the clear condition depends on.
 */
#include "tests/soak/game_watch.h"

#include <array>
#include <vector>

namespace koromu::soak {

namespace {

std::string At(int x, int y) { return " at (" + std::to_string(x) + "," + std::to_string(y) + ")"; }

bool IsBlob(int16_t code, int colours) { return ColourOf(code) >= 1 && ColourOf(code) <= colours; }

bool InWell(const Game& g, int x, int y) { return x >= g.FieldLeft && x <= g.FieldRight && y >= -2 && y <= 11; }

// The title's board: faces only. The ending's: empty, garbage, faces and blobs of any colour.
std::string PictureFault(const Game& g, bool endingTiles) {
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y <= kFloorRow; ++y) {
      const int16_t t = g.Board(x, y);
      const bool face = t >= TileFirstFace && t <= 15;
      const bool ok = face || (endingTiles && (t == TileEmpty || t == TileGarbage || IsBlob(t, 8)));
      if (!ok) return "tile " + std::to_string(t) + " on the " + (endingTiles ? "ending" : "title") + At(x, y);
    }
  return "";
}

// A stage's board: one wall texture round the well, and in the well only what play leaves.
std::string WellFault(const Game& g) {
  // The well is centred by integer division: width 6 gives columns 5 to 10, width 7 gives 4 to 10,
  // and the widest, 14, gives 1 to 14. Column 7 is thus inside for each accepted width.
  if (g.FieldWidth < 1 || g.FieldWidth > 14 || g.FieldLeft != 8 - (g.FieldWidth + 1) / 2 ||
      g.FieldRight != g.FieldLeft + g.FieldWidth - 1)
    return "well " + std::to_string(g.FieldLeft) + ".." + std::to_string(g.FieldRight) + " for width " +
           std::to_string(g.FieldWidth);
  if (g.ColorCount < 1 || g.ColorCount > 8) return "ColorCount " + std::to_string(g.ColorCount);
  // Column 0 is never part of the well, since FieldLeft is at least 1 here, so its tile can serve
  // as the sample that the other wall cells must equal.
  const int16_t wall = g.Board(0, kFloorRow);
  if (wall < TileFirstWall || wall >= TileFirstFace) return "wall tile " + std::to_string(wall);
  // The game-over slide pulls the floor down through the well.
  const bool sliding = g.State == GameOver;
  for (int x = 0; x < kColumns; ++x)
    for (int y = -2; y <= kFloorRow; ++y) {
      const int16_t t = g.Board(x, y);
      // During the slide the well's columns count down to the floor row, and the wall tile is
      // accepted in them. Outside the well, rows above 0 are left unchecked.
      if (InWell(g, x, y) || (sliding && x >= g.FieldLeft && x <= g.FieldRight)) {
        const bool ok = t == TileEmpty || t == TileGap || t == TileGarbage || IsBlob(t, g.ColorCount) || (sliding && t == wall);
        if (!ok) return "tile " + std::to_string(t) + " in the well" + At(x, y);
      } else if (y >= 0 && t != wall) {
        return "tile " + std::to_string(t) + " instead of wall " + std::to_string(wall) + At(x, y);
      }
    }
  return "";
}

std::string PairFault(const Game& g) {
  if (!InWell(g, g.PivotX, g.PivotY) || !InWell(g, g.ChildX, g.ChildY))
    return "pair at" + At(g.PivotX, g.PivotY) + "/" + At(g.ChildX, g.ChildY) + " outside the well";
  if (g.Rotation < 0 || g.Rotation > 3) return "Rotation " + std::to_string(g.Rotation);
  // Rows grow downwards, so with the pivot at (7,4) rotation 0 puts the child at (7,3) and
  // rotation 1 at (8,4).
  static constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};  // above, right, below, left
  if (g.ChildX != g.PivotX + kDx[g.Rotation] || g.ChildY != g.PivotY + kDy[g.Rotation])
    return "child" + At(g.ChildX, g.ChildY) + " not where rotation " + std::to_string(g.Rotation) + " puts it";
  // A falling pair is kept in its own fields and not yet written to the board, so both its cells
  // must still be empty there.
  if (g.Board(g.PivotX, g.PivotY) != TileEmpty || g.Board(g.ChildX, g.ChildY) != TileEmpty)
    return "pair overlaps the stack" + At(g.PivotX, g.PivotY);
  if (!IsBlob(BlobTile(g.PivotColor), g.ColorCount) || !IsBlob(BlobTile(g.ChildColor), g.ColorCount) ||
      !IsBlob(BlobTile(g.NextPivotColor), g.ColorCount) || !IsBlob(BlobTile(g.NextChildColor), g.ColorCount))
    return "pair colour outside 1.." + std::to_string(g.ColorCount);
  return "";
}

// When a pair appears every stack stands on the floor without gaps, every blob is linked to
// exactly its like neighbours inside the well, and no group is big enough to vanish.
std::string SettledFault(const Game& g) {
  for (int x = g.FieldLeft; x <= g.FieldRight; ++x) {
    bool above = false;  // above the top of the stack
    // Going up from the bottom, the first empty cell ends the stack. A blob in row 11, nothing in
    // row 10 and a blob in row 9 is reported at row 9.
    for (int y = 11; y >= -2; --y) {
      const int16_t t = g.Board(x, y);
      if (t == TileGap || (above && t != TileEmpty)) return "unsettled tile " + std::to_string(t) + At(x, y);
      above = above || t == TileEmpty;
      if (t <= 15) continue;
      const auto like = [&](int nx, int ny) { return InWell(g, nx, ny) && ColourOf(g.Board(nx, ny)) == ColourOf(t); };
      const int16_t mask = static_cast<int16_t>((like(x + 1, y) ? LinkRight : 0) | (like(x, y + 1) ? LinkDown : 0) |
                                                (like(x - 1, y) ? LinkLeft : 0) | (like(x, y - 1) ? LinkUp : 0));
      // The low four bits of a blob's code are its links. One with like neighbours to the right
      // and below must hold exactly LinkRight and LinkDown; a missing link is as wrong as an extra
      // one.
      if (t % 16 != mask) return "blob " + std::to_string(t) + " has links " + std::to_string(t % 16) + ", neighbours " + std::to_string(mask) + At(x, y);
    }
  }
  std::array<std::array<bool, kRows>, kColumns> seen{};
  std::vector<std::pair<int, int>> group;
  for (int x = g.FieldLeft; x <= g.FieldRight; ++x)
    for (int y = -2; y <= 11; ++y) {
      if (seen[x][y + 3] || g.Board(x, y) <= 15) continue;
      group.assign(1, {x, y});
      seen[x][y + 3] = true;
      // The group doubles as the queue of the flood fill. It grows inside the loop, which would
      // invalidate iterators, hence the index.
      for (size_t i = 0; i < group.size(); ++i) {
        static constexpr int kDx[4] = {1, 0, -1, 0}, kDy[4] = {0, 1, 0, -1};
        for (int d = 0; d < 4; ++d) {
          const int nx = group[i].first + kDx[d], ny = group[i].second + kDy[d];
          if (!InWell(g, nx, ny) || seen[nx][ny + 3] || ColourOf(g.Board(nx, ny)) != ColourOf(g.Board(x, y))) continue;
          // Marked when queued, not when visited: a cell reached from two neighbours would
          // otherwise be counted twice and make the group look too big.
          seen[nx][ny + 3] = true;
          group.push_back({nx, ny});
        }
      }
      // With a LinkCount of 4, a group of 3 may stand and a group of 4 is a fault.
      if (static_cast<int>(group.size()) >= g.LinkCount)
        return "a group of " + std::to_string(group.size()) + " left standing" + At(x, y);
    }
  return "";
}

bool NoGarbageInWell(const Game& g) {
  for (int x = g.FieldLeft; x <= g.FieldRight; ++x)
    for (int y = -2; y <= 11; ++y)
      if (g.Board(x, y) == TileGarbage) return false;
  return true;
}

bool BottomRowEmpty(const Game& g) {
  for (int x = g.FieldLeft; x <= g.FieldRight; ++x)
    if (g.Board(x, 11) != TileEmpty) return false;
  return true;
}

// The stage's own condition, judged from the board and counters at the clear.
bool GoalMet(const Game& g, int bestChain) {
  // Types 1 to 9 ask for a chain of at least that length, so type 3 is met by a best chain of 4. A
  // type outside the ranges tested here is never met, and a clear with it is reported.
  if (g.ClearType >= 1 && g.ClearType <= 9) return bestChain >= g.ClearType;
  if (g.ClearType == 10) return NoGarbageInWell(g);
  if (g.ClearType == 11) return BottomRowEmpty(g);
  return g.ClearType >= 20 && g.Remaining == 0;
}

}  // namespace

std::string GameWatch::check(const Game& g) {
  if (g.State < Title || g.State > OptionMenu) return "State " + std::to_string(g.State);
  if (g.Score < -1) return "Score " + std::to_string(g.Score);
  if (g.HiScore < g.Score || g.HiScore < lastHiScore_) return "HiScore " + std::to_string(g.HiScore) + " below Score " + std::to_string(g.Score) + " or its last value";
  // The score may drop only to -1, the value it has while a stage is being set up.
  if (g.Score < lastScore_ && g.Score != -1) return "Score fell from " + std::to_string(lastScore_) + " to " + std::to_string(g.Score);
  if (g.Remaining < 0 || g.Chain < 0 || g.Stage < 0 || g.ContinueStage < 0)
    return "negative counter: Remaining " + std::to_string(g.Remaining) + " Chain " + std::to_string(g.Chain) + " Stage " +
           std::to_string(g.Stage) + " ContinueStage " + std::to_string(g.ContinueStage);
  if (g.Zoom != 1 && g.Zoom != 2) return "Zoom " + std::to_string(g.Zoom);
  if (g.Paused && (g.State < Falling || g.State > Vanishing)) return "paused in state " + std::to_string(g.State);
  for (int x = 0; x < kColumns; ++x)
    if (g.Board(x, kTopRow) != TileEmpty) return "the hidden top row holds " + std::to_string(g.Board(x, kTopRow)) + At(x, kTopRow);
  lastScore_ = g.Score;
  lastHiScore_ = g.HiScore;
  // Raised before onEntering runs, so a chain seen in the same tick as the clear still counts
  // towards the goal.
  bestChain_ = std::max(bestChain_, g.Chain);

  std::string fault;
  // lastState_ starts as NoState, so the first check of a session also counts as entering a state.
  if (g.State != lastState_) fault = onEntering(g);
  lastState_ = g.State;
  if (!fault.empty()) return fault;
  switch (g.State) {
    case Title:
      return PictureFault(g, false);
    case Ending:
      return PictureFault(g, true);
    case OptionMenu:
      return "";  // the board is whatever the last screen left
    case Falling:
      fault = PairFault(g);
      return fault.empty() ? WellFault(g) : fault;
    default:
      return WellFault(g);
  }
}

std::string GameWatch::onEntering(const Game& g) {
  switch (g.State) {
    case StageIntro:
    case Settling:
      // Settling also comes up in the middle of a stage, where the best chain must survive; only a
      // score of -1 tells a fresh stage apart.
      if (g.Score == -1) bestChain_ = 0;  // a stage has just been set up
      return "";
    case Falling:
      return SettledFault(g);
    case GameOver:
      return g.Board(7, 0) == TileEmpty ? "game over with the entry cell (7,0) free" : "";
    case StageClear:
      if (!g.Cleared) return "stage clear without Cleared";
      if (!GoalMet(g, bestChain_))
        return "stage clear with ClearType " + std::to_string(g.ClearType) + " not met (best chain " + std::to_string(bestChain_) +
               ", Remaining " + std::to_string(g.Remaining) + ")";
      return g.ContinueStage < g.Stage ? "ContinueStage " + std::to_string(g.ContinueStage) + " behind Stage " + std::to_string(g.Stage) : "";
    default:
      return "";
  }
}

}  // namespace koromu::soak
