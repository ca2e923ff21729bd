// Vanishing: the group search, chains, scoring and the blink.
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/clear_conditions.h"
#include "game/game.h"
#include "game/group_search.h"

namespace koromu {

namespace {

// Room for every cell of the board, so that no group can outgrow the queue.
using SearchQueue = std::array<Cell, kColumns * kRows>;

// Collects the group of (x, y) into the queue and returns its size.
int CollectGroup(Grid& board, Grid& mark, SearchQueue& queue, int16_t x, int16_t y) {
  mark(x, y) = 1;
  // CheckVanish starts only from blobs, so c is at least 1; gaps, garbage and walls have colour 0
  // and never join.
  const int16_t c = ColourOf(board(x, y));
  return SearchGroup({x, y}, queue.data(), [&](int nx, int ny) {
    if (mark(nx, ny) != 0 || ColourOf(board(nx, ny)) != c) return false;
    mark(nx, ny) = 1;
    return true;
  });
}

// The group vanishes, and with it every garbage blob touching it.
void MarkVanishing(Grid& board, Grid& mark, const SearchQueue& queue, int size) {
  // Mark 2 means the cell vanishes, while 1 means only that it was searched. Garbage caught here
  // is not part of size, so it earns no points and does not lower Remaining.
  for (int i = 0; i < size; ++i) {
    mark(queue[i].x, queue[i].y) = 2;
    for (const Step& step : kNeighbours) {
      const int nx = queue[i].x + step.dx, ny = queue[i].y + step.dy;
      if (board(nx, ny) == TileGarbage) mark(nx, ny) = 2;
    }
  }
}

// A score past the 32-bit range stays at its largest value instead of wrapping.
int32_t AddPoints(int32_t score, int16_t chain, int vanished, int16_t linkCount) {
  // With linkCount 4, four blobs give 10 points at chain 0, 110 at chain 1 and 310 at chain 2.
  // Working in double lets the doubling pass the 32-bit range before the cap is applied.
  const double sum = score + ((std::ldexp(1.0, chain) - 1) * 10 + vanished - linkCount + 1) * 10;
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  return sum >= kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

// Each column is read upwards to its first empty cell, so this needs a settled board, where
// nothing lies above an empty cell.
bool NoGarbageLeft(const Grid& board, int left, int right) {
  for (int x = left; x <= right; ++x)
    for (int y = kWellBottom; y >= kScreenTop && board(x, y) != TileEmpty; --y)
      if (board(x, y) == TileGarbage) return false;
  return true;
}

// TileEmpty is 0 and the other tile codes are positive, so the sum is 0 only for an empty row.
// Garbage on the bottom row counts as not empty.
bool BottomRowEmpty(const Grid& board, int left, int right) {
  int sum = 0;
  for (int x = left; x <= right; ++x) sum += board(x, kWellBottom);
  return sum == 0;
}

struct ChainMessage {
  const char* text;
  int16_t size;
};

// In order of chain length: entry 0 is for chain 1, and the last serves chain 5 and longer.
constexpr ChainMessage kChainMessages[] = {
    {"えいっ！", 10},
    {"うりゃっ！！", 12},
    {"とぉっ！！！", 14},
    {"うっし！！！！", 16},
    {"どすこーーーい！！！！！", 18},
};

}  // namespace

// SettleTick calls this once no gap is left to close. Either groups vanish and the board settles
// again, or the chain is over and the next turn starts.
void Game::CheckVanish() {
  int vanished = 0;
  for (int x = FieldLeft; x <= FieldRight; ++x)
    for (int y = kTopRow; y <= kWellBottom; ++y) Mark(x, y) = 0;

  SearchQueue queue;
  for (int x = FieldLeft; x <= FieldRight; ++x) {
    for (int y = kWellBottom; y >= kWellTop && Board(x, y) != TileEmpty; --y) {
      if (Mark(x, y) != 0 || !IsBlob(Board(x, y))) continue;
      const int size = CollectGroup(Board, Mark, queue, static_cast<int16_t>(x), static_cast<int16_t>(y));
      // A group that is too small keeps mark 1, so its other blobs are not searched again.
      if (size < LinkCount) continue;
      MarkVanishing(Board, Mark, queue, size);
      vanished += size;
    }
  }

  if (vanished > 0) {
    if (Score >= 0) {
      // Chain is raised only after scoring, so the first vanish of a turn scores as chain 0.
      Score = AddPoints(Score, Chain, vanished, LinkCount);
      Chain = static_cast<int16_t>(Chain + 1);
      const ClearCondition goal = ConditionOf(ClearType);
      if (goal.kind == ClearKind::Chain && goal.target == Chain) Cleared = true;
      if (goal.kind == ClearKind::Count) {
        // Remaining 3 with 5 vanished gives -2, which is stored as 0 and clears the stage.
        // NextPair acts on Cleared only when the chain has ended.
        const int left = Remaining - vanished;
        Remaining = static_cast<int16_t>(left > 0 ? left : 0);
        if (left <= 0) Cleared = true;
      }
      if (Score > HiScore) {
        HiScore = Score;
        tk.form.LbHiScore.caption = std::to_string(HiScore);
      }
      tk.form.LbScore.caption = std::to_string(Score);
    }
    // VanishTick counts this down, so the blink lasts ten ticks.
    DropCounter = 10;
    PlaySe(3);
    SetState(Vanishing);
    return;
  }

  if (Score == -1) {
    Score = 0;  // the opening settle is over; no clear condition counts yet
  } else if (ConditionOf(ClearType).kind == ClearKind::AllBlobs) {
    if (BottomRowEmpty(Board, FieldLeft, FieldRight)) Cleared = true;
  } else if (ConditionOf(ClearType).kind == ClearKind::AllGarbage) {
    if (NoGarbageLeft(Board, FieldLeft, FieldRight)) Cleared = true;
  }
  Chain = 0;
  // The goals must be checked before this call, which reads Cleared.
  NextPair();
}

// Marked cells show their tile on odd counts and blank on even ones. At 0 they become gaps, which
// Settling closes.
void Game::VanishTick() {
  DropCounter = static_cast<int16_t>(DropCounter - 1);
  for (int x = FieldLeft; x <= FieldRight; ++x) {
    for (int y = kWellBottom; y >= kTopRow && Board(x, y) != TileEmpty; --y) {
      if (Mark(x, y) != 2) continue;
      if (DropCounter == 0)
        Board(x, y) = TileGap;
      else
        DrawTile(DropCounter % 2 != 0 ? Board(x, y) : TileEmpty, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
  }
  if (DropCounter == 0) SetState(Settling);

  // Chain is still 0 when blobs vanish in the opening settle; without this return the index would
  // be -1.
  if (Chain <= 0) return;
  const ChainMessage& message = kChainMessages[Chain < 5 ? Chain - 1 : 4];
  DrawText(message.text, message.size, 0, Rgb(255, 255, 255), false);
}

}  // namespace koromu
