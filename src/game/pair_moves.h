#pragma once
// How the falling pair moves: where the child sits for each rotation, the rotation with its
// kicks off the side walls, and the step to the side. The game runs these on its grid, the
// computer player on its lighter board; `free(x, y)` says whether a cell is empty.

namespace koromu {

// Rotations: where the child is beside its pivot.
inline constexpr int kChildAbove = 0, kChildRight = 1, kChildBelow = 2, kChildLeft = 3;

inline constexpr int ChildDx(int rotation) { return (rotation == kChildRight) - (rotation == kChildLeft); }
inline constexpr int ChildDy(int rotation) { return (rotation == kChildBelow) - (rotation == kChildAbove); }

struct PairPlace {
  int pivotX, pivotY, rotation;
  int childX() const { return pivotX + ChildDx(rotation); }
  int childY() const { return pivotY + ChildDy(rotation); }
};

// Turned by `quarters` (1 clockwise, 3 anticlockwise): the child swings round the pivot; with
// the cell to the right (left) taken the pair is pushed one column the other way and the child
// takes the pivot's cell; blocked otherwise, nothing turns and this returns false.
template <typename Free>
bool Rotate(PairPlace& pair, int quarters, Free free) {
  const int turned = (pair.rotation + quarters) % 4;
  if (free(pair.pivotX + ChildDx(turned), pair.pivotY + ChildDy(turned))) {
    pair.rotation = turned;
    return true;
  }
  if (turned == kChildRight && free(pair.pivotX - 1, pair.pivotY)) {
    pair = {pair.pivotX - 1, pair.pivotY, turned};
    return true;
  }
  if (turned == kChildLeft && free(pair.pivotX + 1, pair.pivotY)) {
    pair = {pair.pivotX + 1, pair.pivotY, turned};
    return true;
  }
  return false;
}

// One column left (dx -1) or right (dx 1), when both cells there are free.
template <typename Free>
bool Shift(PairPlace& pair, int dx, Free free) {
  if (!free(pair.pivotX + dx, pair.pivotY) || !free(pair.childX() + dx, pair.childY())) return false;
  pair.pivotX += dx;
  return true;
}

}  // namespace koromu
