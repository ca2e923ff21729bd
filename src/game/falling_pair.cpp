// The falling pair: the per-tick fall, landing, and the keys while it falls.
#include <utility>

#include "game/game.h"
#include "game/neighbours.h"
#include "game/pair_moves.h"

namespace koromu {

void Game::FallTick() {
  if (DropCounter >= 0) {
    DropCounter = static_cast<int16_t>(DropCounter + 1);
    if (DropCounter != DropWait) return;
    DropCounter = 0;
  }

  const bool pivotFree = Board(PivotX, PivotY + 1) == TileEmpty;
  if (pivotFree && Board(ChildX, ChildY + 1) == TileEmpty) {
    Pict_KeyDown(kStepKey, 0);  // the one-row step goes through the key branch and shares its drawing
    return;
  }

  // The blob that rests on something becomes the pivot and is joined to its neighbours.
  if (pivotFree) {
    std::swap(PivotX, ChildX);
    std::swap(PivotY, ChildY);
    std::swap(PivotColor, ChildColor);
  }
  // Right, below and left: nothing rests above the pivot yet.
  int16_t mask = 0;
  for (int i = 0; i < 3; ++i) {
    const int x = PivotX + kNeighbours[i].dx, y = PivotY + kNeighbours[i].dy;
    if (ColourOf(Board(x, y)) != PivotColor) continue;
    mask = static_cast<int16_t>(mask | LinkTo(i));
    Board(x, y) = static_cast<int16_t>(Board(x, y) + LinkTo(Opposite(i)));
    DrawTile(Board(x, y), static_cast<int16_t>(x), static_cast<int16_t>(y));
  }
  Board(PivotX, PivotY) = static_cast<int16_t>(BlobTile(PivotColor) + mask);
  Pict_Paint();
  DrawTile(Board(PivotX, PivotY), PivotX, PivotY);

  // The other blob hangs unjoined over gaps down to the stack; Settling drops it.
  Board(ChildX, ChildY) = BlobTile(ChildColor);
  for (int y = ChildY + 1; y <= kWellBottom && Board(ChildX, y) == TileEmpty; ++y) Board(ChildX, y) = TileGap;

  PlaySe(2);
  SetState(Settling);
}

void Game::FallingKeyDown(int16_t keyCode) {
  if (Paused) return;
  DrawTile(TileEmpty, PivotX, PivotY);
  DrawTile(TileEmpty, ChildX, ChildY);

  const auto free = [this](int x, int y) { return Board(x, y) == TileEmpty; };
  const auto place = [this](const PairPlace& pair) {
    PivotX = static_cast<int16_t>(pair.pivotX);
    PivotY = static_cast<int16_t>(pair.pivotY);
    ChildX = static_cast<int16_t>(pair.childX());
    ChildY = static_cast<int16_t>(pair.childY());
    Rotation = static_cast<int16_t>(pair.rotation);
  };
  auto rotate = [&](int quarters) {
    PlaySe(1);
    PairPlace pair{PivotX, PivotY, Rotation};
    if (Rotate(pair, quarters, free)) place(pair);
  };

  switch (keyCode) {
    case kStepKey:
      PivotY = static_cast<int16_t>(PivotY + 1);
      ChildY = static_cast<int16_t>(ChildY + 1);
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      PairPlace pair{PivotX, PivotY, Rotation};
      if (Shift(pair, keyCode == VK_LEFT ? -1 : 1, free)) place(pair);
      break;
    }
    case VK_SPACE:
    case VK_Z:
      rotate(3);
      break;
    case VK_UP:
    case VK_X:
      rotate(1);
      break;
    case VK_DOWN:
      DropCounter = -1;
      break;
    case VK_SHIFT:
    case VK_N:
      ShowNext = !ShowNext;
      DrawNextPair();
      break;
    default:
      break;
  }

  DrawTile(FaceTile(PivotColor), PivotX, PivotY);
  DrawTile(BlobTile(ChildColor), ChildX, ChildY);
}

}  // namespace koromu
