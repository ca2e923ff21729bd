// The falling pair: the per-tick fall, landing, and the keys while it falls.
#include <utility>

#include "game/game.h"

namespace koromu {

namespace {

// Column and row offsets of the child for each rotation: above, right, below, left.
int ChildDx(int rotation) { return (rotation == 1) - (rotation == 3); }
int ChildDy(int rotation) { return (rotation == 2) - (rotation == 0); }

}  // namespace

void Game::FallTick() {
  if (DropCounter >= 0) {
    DropCounter = static_cast<int16_t>(DropCounter + 1);
    if (DropCounter != DropWait) return;
    DropCounter = 0;
  }

  const bool pivotFree = Board(PivotX, PivotY + 1) == TileEmpty;
  if (pivotFree && Board(ChildX, ChildY + 1) == TileEmpty) {
    Pict_KeyDown(0, 0);  // the one-row step goes through the key branch and shares its drawing
    return;
  }

  // The blob that rests on something becomes the pivot and is joined to its neighbours.
  if (pivotFree) {
    std::swap(PivotX, ChildX);
    std::swap(PivotY, ChildY);
    std::swap(PivotColor, ChildColor);
  }
  int16_t mask = 0;
  const int dx[3] = {1, 0, -1}, dy[3] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    const int x = PivotX + dx[i], y = PivotY + dy[i];
    if (ColourOf(Board(x, y)) != PivotColor) continue;
    mask = static_cast<int16_t>(mask | (1 << i));
    Board(x, y) = static_cast<int16_t>(Board(x, y) + (1 << ((i + 2) % 4)));
    DrawTile(Board(x, y), static_cast<int16_t>(x), static_cast<int16_t>(y));
  }
  Board(PivotX, PivotY) = static_cast<int16_t>(BlobTile(PivotColor) + mask);
  Pict_Paint();
  DrawTile(Board(PivotX, PivotY), PivotX, PivotY);

  // The other blob hangs unjoined over gaps down to the stack; Settling drops it.
  Board(ChildX, ChildY) = BlobTile(ChildColor);
  for (int y = ChildY + 1; y <= 11 && Board(ChildX, y) == TileEmpty; ++y) Board(ChildX, y) = TileGap;

  PlaySe(2);
  SetState(Settling);
}

void Game::FallingKeyDown(int16_t keyCode) {
  if (Paused) return;
  DrawTile(TileEmpty, PivotX, PivotY);
  DrawTile(TileEmpty, ChildX, ChildY);

  auto rotate = [this](int step) {
    PlaySe(1);
    const int16_t old = Rotation;
    Rotation = static_cast<int16_t>((old + step) % 4);
    const int tx = PivotX + ChildDx(Rotation), ty = PivotY + ChildDy(Rotation);
    if (Board(tx, ty) == TileEmpty) {
      ChildX = static_cast<int16_t>(tx);
      ChildY = static_cast<int16_t>(ty);
    } else if (Rotation == 1 && Board(PivotX - 1, PivotY) == TileEmpty) {
      // Pushed off the right obstacle: the child takes the pivot's cell.
      ChildX = PivotX;
      ChildY = PivotY;
      PivotX = static_cast<int16_t>(PivotX - 1);
    } else if (Rotation == 3 && Board(PivotX + 1, PivotY) == TileEmpty) {
      ChildX = PivotX;
      ChildY = PivotY;
      PivotX = static_cast<int16_t>(PivotX + 1);
    } else {
      Rotation = old;
    }
  };

  switch (keyCode) {
    case 0:
      PivotY = static_cast<int16_t>(PivotY + 1);
      ChildY = static_cast<int16_t>(ChildY + 1);
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const int d = keyCode == VK_LEFT ? -1 : 1;
      if (Board(PivotX + d, PivotY) == TileEmpty && Board(ChildX + d, ChildY) == TileEmpty) {
        PivotX = static_cast<int16_t>(PivotX + d);
        ChildX = static_cast<int16_t>(ChildX + d);
      }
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
