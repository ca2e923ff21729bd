#pragma once
// A game object on a headless toolkit with a well drawn from strings, for the rules tests.
//
// Board letters: '.' empty, '_' gap, '*' garbage, '#' wall tile 3, and r b g y c m s k for
// unjoined blobs of colours 1..8. Rows are given top to bottom; the last one is row 11.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "headless/headless_toolkit.h"

namespace koromu::test {

inline constexpr char kColourLetters[] = ".rbgycmsk";

inline int16_t CodeOf(char letter) {
  switch (letter) {
    case '.': return TileEmpty;
    case '_': return TileGap;
    case '*': return TileGarbage;
    case '#': return 3;
    default: {
      const char* found = std::find(kColourLetters + 1, kColourLetters + 9, letter);
      if (found == kColourLetters + 9) ADD_FAILURE() << "unknown board letter " << letter;
      return static_cast<int16_t>(BlobTile(static_cast<int16_t>(found - kColourLetters)));
    }
  }
}

// The letter of a code, masks ignored.
inline char LetterOf(int16_t code) {
  if (code >= 16) return kColourLetters[ColourOf(code)];
  if (code == TileEmpty) return '.';
  if (code == TileGap) return '_';
  if (code == TileGarbage) return '*';
  return '#';
}

class Well {
 public:
  HeadlessToolkit tk{HeadlessToolkit::Config{}};
  Game game{tk};

  // A stage of the given width with walls and floor, an empty play area and a running score.
  explicit Well(int width, int linkCount = 4, int colours = 4) {
    game.Zoom = 1;
    game.ShowNext = true;
    game.Random.seed(1);
    game.ClearType = 0;
    game.ColorCount = static_cast<int16_t>(colours);
    game.LinkCount = static_cast<int16_t>(linkCount);
    game.DropWait = 20;
    game.FieldWidth = static_cast<int16_t>(width);
    game.FieldLeft = static_cast<int16_t>(8 - (width + 1) / 2);
    game.FieldRight = static_cast<int16_t>(game.FieldLeft + width - 1);
    for (int x = 0; x < kColumns; ++x)
      for (int y = 0; y <= kFloorRow; ++y) {
        game.Board(x, y) = 3;
        game.Mark(x, y) = 1;
      }
    for (int x = game.FieldLeft; x <= game.FieldRight; ++x)
      for (int y = -2; y <= 11; ++y) game.Board(x, y) = TileEmpty;
    game.Score = 0;
    game.State = Settling;
    game.NextPivotColor = 1;
    game.NextChildColor = 2;
  }

  // Writes the rows, bottom-aligned on row 11, over the play columns from FieldLeft.
  void Fill(const std::vector<std::string>& rows) {
    const int top = 12 - static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].size(), static_cast<size_t>(game.FieldWidth)) << "row " << i;
      for (size_t j = 0; j < rows[i].size(); ++j)
        game.Board(game.FieldLeft + static_cast<int>(j), top + static_cast<int>(i)) = CodeOf(rows[i][j]);
    }
  }

  // The play columns of rows from..11 as letters.
  std::vector<std::string> Rows(int from) const {
    std::vector<std::string> rows;
    for (int y = from; y <= 11; ++y) {
      std::string row;
      for (int x = game.FieldLeft; x <= game.FieldRight; ++x) row += LetterOf(game.Board(x, y));
      rows.push_back(row);
    }
    return rows;
  }

  // A falling pair with the pivot at (x, y) and the child on the side that rotation names.
  void Pair(int x, int y, int rotation, int pivotColour, int childColour) {
    game.PivotX = static_cast<int16_t>(x);
    game.PivotY = static_cast<int16_t>(y);
    game.Rotation = static_cast<int16_t>(rotation);
    game.ChildX = static_cast<int16_t>(x + (rotation == 1) - (rotation == 3));
    game.ChildY = static_cast<int16_t>(y + (rotation == 2) - (rotation == 0));
    game.PivotColor = static_cast<int16_t>(pivotColour);
    game.ChildColor = static_cast<int16_t>(childColour);
    game.DropCounter = static_cast<int16_t>(game.DropWait - 1);
    game.State = Falling;
  }

  // Notes sent outside since the last call (sound effects as "se n").
  std::vector<std::string> TakeOut() {
    std::vector<std::string> taken;
    taken.swap(tk.out);
    return taken;
  }
};

}  // namespace koromu::test
