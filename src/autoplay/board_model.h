#pragma once
// A light copy of the well for looking ahead: only what lies at rest, by colour, with the game's
// own group search, and gravity without its animation.
#include <array>
#include <cstdint>

#include "game/board.h"
#include "game/group_search.h"

namespace koromu {

class Game;

namespace autoplay {

inline constexpr int8_t kEmpty = 0;
inline constexpr int8_t kGarbage = -1;  // blobs are their colour, 1..8
inline constexpr int kMaxColumns = 14;  // the widest well a stage can have

// What one resolution of the board did: steps of vanishing, and what vanished.
struct Resolution {
  int chain = 0;
  int blobs = 0;
  int garbage = 0;
};

class BoardModel {
 public:
  // The play columns of the game's board as they stand.
  static BoardModel FromGame(const Game& game);

  BoardModel(int fieldLeft, int fieldWidth, int linkCount);

  int fieldLeft() const { return left_; }
  int width() const { return width_; }
  // Rows are the game's, kWellTop..kWellBottom; column 0 = FieldLeft.
  int8_t at(int column, int row) const { return cells_[column][row - kWellTop]; }
  void set(int column, int row, int8_t value) { cells_[column][row - kWellTop] = value; }

  // The lowest empty row of a column (kWellTop - 1 when full).
  int landingRow(int column) const;
  int height(int column) const { return kWellBottom - landingRow(column); }

  // Lays two blobs at rest on top of their columns, the pivot first when they share one.
  // False when a column has no room.
  bool drop(int pivotColumn, int8_t pivotColour, int childColumn, int8_t childColour);
  // Gravity and vanishing until nothing more vanishes.
  Resolution resolve();
  // The column and row where every new pair appears; a blob there ends the game.
  bool spawnBlocked() const;
  int count(bool garbage) const;
  // Blobs in the group of one colour that holds (column, row); 0 when the cell is no blob.
  int groupSize(int column, int row) const;
  int linkCount() const { return linkCount_; }

 private:
  using Marks = std::array<std::array<int8_t, kWellRows>, kMaxColumns>;  // 0 unseen, 1 seen, 2 vanishing
  using Queue = std::array<Cell, kMaxColumns * kWellRows>;

  void settle();
  // Marks and empties every group of linkCount_ or more with the garbage it touches.
  Resolution vanishOnce();
  // The game's group search over the model: the group of the blob at (column, row) into the
  // queue, each member marked seen; returns its size.
  int searchGroup(int column, int row, Marks& marks, Queue& queue) const;
  bool inside(int column, int row) const {
    return column >= 0 && column < width_ && row >= kWellTop && row <= kWellBottom;
  }

  int left_, width_, linkCount_;
  std::array<std::array<int8_t, kWellRows>, kMaxColumns> cells_{};
};

}  // namespace autoplay
}  // namespace koromu
