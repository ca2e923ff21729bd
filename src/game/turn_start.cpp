// The start of each turn: clear, game over, garbage or a new pair; the fall-out.
#include "game/clear_conditions.h"
#include "game/game.h"

namespace koromu {

namespace {

// Garbage enters at the well's top row of column x and gaps lead it down to the stack.
void DropGarbageInto(Grid& board, int x) {
  board(x, kWellTop) = TileGarbage;
  for (int y = kWellTop + 1; y <= kWellBottom && board(x, y) == TileEmpty; ++y) board(x, y) = TileGap;
}

}  // namespace

void Game::NextPair() {
  PivotX = kSpawnColumn;
  PivotY = kSpawnRow;
  ChildX = kSpawnColumn;
  ChildY = kSpawnRow - 1;
  Rotation = 0;  // the child above
  DropCounter = static_cast<int16_t>(DropWait - 1);
  PivotColor = NextPivotColor;
  ChildColor = NextChildColor;
  tk.form.LbHiScore.caption = std::to_string(HiScore);
  tk.form.LbScore.caption = std::to_string(Score);
  if (ConditionOf(ClearType).kind == ClearKind::Count) tk.form.LbClear.caption = "もふをあと" + std::to_string(Remaining) + "個消せ";

  if (Cleared) {
    if (Stage != 0) Stage = static_cast<int16_t>(Stage + 1);
    SetState(StageClear);
    return;
  }
  if (Board(kSpawnColumn, kSpawnRow) != TileEmpty) {
    PlaySe(4);
    SetState(GameOver);
    return;
  }

  if (GarbageRate != 0) GarbageCounter = static_cast<int16_t>(GarbageCounter + 1);
  if (GarbageRate == 2 || GarbageRate == 4) GarbageCounter = static_cast<int16_t>(GarbageCounter + 1);
  if (GarbageCounter > 10) {
    if (GarbageRate < 3) {
      DropGarbageInto(Board, FieldLeft + RandomInt(FieldWidth));
    } else {
      for (int x = FieldLeft; x <= FieldRight; ++x) DropGarbageInto(Board, x);
    }
    GarbageCounter = 0;
    SetState(Settling);
    return;
  }

  NextPivotColor = static_cast<int16_t>(1 + RandomInt(ColorCount));
  NextChildColor = static_cast<int16_t>(1 + RandomInt(ColorCount));
  SetState(Falling);
}

void Game::GameOverTick() {
  bool moved = false;
  for (int x = FieldLeft; x <= FieldRight; ++x) {
    for (int y = kFloorRow; y >= kWellTop && Board(x, y) != TileEmpty; --y) {
      Board(x, y) = Board(x, y - 1);
      moved = true;
    }
  }
  if (!moved) StateTimer = 1;
  Pict_Paint();
}

}  // namespace koromu
