// The ending animation: frame timing, the order of random draws, the pattern rules and a
// long run over every pattern.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "game/ending_patterns.h"
#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "tests/core/script_helper.h"

namespace koromu {
namespace {

using CellFn = std::function<int(int x, int y)>;

// A picture no rule produces by itself, so every cell shows where it came from.
int Picture(int x, int y) { return 1000 + 16 * y + x; }

// Faces are colour + 7, so 8 to 15. Blobs are colour * 16 plus link bits from 0 to 15, so 16 to
// 143 for the colours 1 to 8.
bool FaceOrBlob(int code) { return code >= 8 && code < 9 * 16; }

// Puts a game into the ending with a fixed seed. Tests then either let the timer run or set one
// pattern and frame directly through Frame, and compare the board with a picture, a saved copy or
// the draws predicted by a Mirror.
class EndingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed is set before the state changes, so any draw made on entering repeats from run to
    // run.
    game.Zoom = 1;
    game.Random.seed(20240601);
    game.SetState(Ending);
  }

  // Covers the visible rows 0 to 12 only; the hidden rows -3 to -1 keep what they had.
  void FillBoard(const CellFn& fn) {
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x) game.Board(x, y) = static_cast<int16_t>(fn(x, y));
  }
  // This draws from the game's own generator, so a Mirror has to be taken after the call to stay
  // in step.
  void FillWithFacesAndBlobs() {
    FillBoard([this](int, int) {
      const int colour = 1 + game.RandomInt(8);
      return game.RandomInt(2) == 0 ? FaceTile(colour) : BlobTile(colour);
    });
  }

  // One frame of the pattern with s frames still to come after it.
  void Frame(int16_t pattern, int16_t s) {
    game.EndingPattern = pattern;
    // The tick counts down before the frame is seen, hence s + 1. Starting from 0 would choose a
    // new pattern instead.
    game.StateTimer = static_cast<int16_t>(s + 1);
    // A frame is made on every third tick, and 2 means that the next call is that tick.
    game.EndingDivider = 2;
    game.EndingTick();
    // Confirms that exactly one frame ran. A failure leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(game.StateTimer, s);
  }

  // Every frame of the pattern, from its first (s = D) to its last (s = 0).
  void WholePattern(int16_t pattern, int16_t frames) {
    // Both ends count, so a frames value of 3 gives four frames: s = 3, 2, 1 and 0.
    for (int s = frames; s >= 0; --s) Frame(pattern, static_cast<int16_t>(s));
  }

  void ExpectBoard(const CellFn& expected, const char* what) {
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(game.Board(x, y), expected(x, y)) << what << " at (" << x << ", " << y << ")";
  }

  bool BoardIsEmpty() {
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x)
        if (game.Board(x, y) != TileEmpty) return false;
    return true;
  }

  // The toolkit is declared first because the game is constructed from it and must be destroyed
  // before it.
  HeadlessToolkit tk{HeadlessToolkit::Config{}};
  Game game{tk};
};

// A second generator in step with the game's, to predict its draws.
struct Mirror {
  // The generator is copied, so drawing here does not advance the game's. Take the copy right
  // before the frame to be predicted, after any seeding or random filling.
  explicit Mirror(const SplitMix64& from) : random(from) {}
  SplitMix64 random;
  // The drawn fraction is scaled and cut off, giving 0 to n - 1: 0.99 with n = 8 is 7.92 and
  // becomes 7.
  int Int(int n) { return static_cast<int>(random.next() * n); }
  int Colour() { return 1 + Int(8); }
  // One result in eight is the face. For colour 3 that is 3 + 7 = 10, otherwise the blob 3 * 16 =
  // 48.
  int CellTile(int colour) { return Int(8) == 0 ? colour + 7 : colour * 16; }
  void Paint() { random.next(); }  // the message colour of the repaint
};

// The frames value of every pattern; 0 stands for a random 15..34.
constexpr int kFramesValue[48] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  12, 12, 15, 15, 6, 7, 7, 7, 0, 0, 15, 12, 0, 20, 0, 0,
                                  28, 26, 27, 8, 15, 27, 6, 6, 3, 16, 15, 26, 19, 4, 32, 15};

// Entering the ending again does not reset the divider. Left at 1, it reaches 2 on the first tick
// and makes the frame on the second, one tick sooner than from 0.
TEST_F(EndingTest, FramesComeEveryThirdTickAndTheDividerCarriesOver) {
  game.EndingDivider = 1;  // left by an earlier visit to the ending
  game.SetState(Ending);
  game.Timer1_Timer();
  EXPECT_EQ(game.EndingPattern, 32) << "no frame on the first tick";
  EXPECT_TRUE(BoardIsEmpty());

  // Logging starts after the idle tick, so the log holds the drawing of the first frame alone.
  tk.keepDrawLog = true;
  game.Timer1_Timer();
  EXPECT_LT(game.EndingPattern, 32) << "the first frame picks a filling pattern";
  EXPECT_FALSE(BoardIsEmpty());
  // The frame is painted after it is computed: the last 208 tiles are the new board.
  std::vector<std::string> tiles;
  for (const auto& entry : tk.drawLog)
    if (entry.rfind("tile ", 0) == 0) tiles.push_back(entry);
  // 13 rows of 16 cells. This has to stop the test on failure, because the list is indexed by cell
  // below.
  ASSERT_EQ(tiles.size(), 208u);
  for (int y = 0; y <= 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // The code picks the source square in a sheet 16 tiles wide. Code 35 is column 3, row 2, so
      // its source starts at 60, 40.
      const int code = game.Board(x, y);
      const std::string expected = "tile " + std::to_string(code % 16 * 20) + " " + std::to_string(code / 16 * 20) +
                                   " " + std::to_string(x * 20) + " " + std::to_string(y * 20) + " 20";
      ASSERT_EQ(tiles[y * 16 + x], expected);
    }

  const int16_t s = game.StateTimer;
  ASSERT_GT(s, 1);
  // Two ticks pass with the countdown, the board and the drawing all untouched; the third, after
  // the loop, is the next frame.
  for (int tick = 0; tick < 2; ++tick) {
    tk.drawLog.clear();
    const Grid before = game.Board;
    game.Timer1_Timer();
    EXPECT_EQ(game.StateTimer, s);
    EXPECT_TRUE(tk.drawLog.empty()) << "nothing is painted between frames";
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(game.Board(x, y), before(x, y));
  }
  game.Timer1_Timer();
  EXPECT_EQ(game.StateTimer, s - 1);
}

// On entry the pattern is 32, a clearing one, and after one of those only patterns 0 to 31 may be
// drawn.
TEST_F(EndingTest, FirstFrameAfterEnteringAlwaysPicksAFillingPattern) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    game.Random.seed(seed);
    game.SetState(Ending);
    game.EndingDivider = 2;
    game.Timer1_Timer();
    ASSERT_LT(game.EndingPattern, 32) << "seed " << seed;
    seen.insert(game.EndingPattern);
  }
  // The bound is 30 and not 32, which leaves room for a pattern that these 300 seeds happen not to
  // draw.
  EXPECT_GE(seen.size(), 30u) << "all of 0..31 are possible";
}

TEST_F(EndingTest, ChoosingDrawsPatternColourAndFramesInThatOrder) {
  struct Case {
    int16_t previous;
    int range;
  };
  // The previous pattern sets the range of the draw: up to 31 any of the 48 may follow, from 32 on
  // only the 32 filling ones. The values 31 and 32 test both sides of that border.
  for (const Case c : {Case{5, 48}, Case{31, 48}, Case{32, 32}, Case{47, 32}}) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
      game.Random.seed(seed * 7919);
      game.EndingPattern = c.previous;
      // A countdown at 0 makes the next frame choose a pattern.
      game.StateTimer = 0;
      game.EndingDivider = 2;
      // Copied after the seeding and before the tick, so both generators start from the same
      // state.
      Mirror mirror(game.Random);
      game.EndingTick();

      const int pattern = mirror.Int(c.range);
      const int colour = mirror.Colour();
      // The third draw is made only for patterns marked 0, and gives 15 to 34. Drawing it for a
      // fixed length as well would shift every later number.
      const int frames = kFramesValue[pattern] != 0 ? kFramesValue[pattern] : 15 + mirror.Int(20);
      ASSERT_EQ(game.EndingPattern, pattern) << "after " << c.previous << ", seed " << seed;
      ASSERT_EQ(game.EndingColor, colour);
      ASSERT_EQ(game.StateTimer, frames) << "pattern " << pattern;
      seen.insert(pattern);
    }
    // With 3000 seeds each pattern in the range must have come up, which rules out a range that is
    // too small.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.range)) << "after " << c.previous;
  }
}

TEST_F(EndingTest, EachCellDrawsItsColourThenItsTileInRowOrder) {
  // Pattern 28 flashes the board in the frame colour: fc, then per cell cc and T(fc).
  game.Random.seed(99);
  Mirror mirror(game.Random);
  Frame(28, 5);
  const int fc = mirror.Colour();
  std::vector<int> expected;
  for (int i = 0; i < 208; ++i) {
    // The cell colour is not used by this pattern but is drawn all the same. Leaving it out would
    // put every following tile out of step.
    mirror.Colour();
    expected.push_back(mirror.CellTile(fc));
  }
  ExpectBoard([&](int x, int y) { return expected[y * 16 + x]; }, "pattern 28");
  mirror.Paint();
  // The repaint's draw is accounted for first. The next numbers then agree only if the game made
  // exactly as many draws as predicted.
  EXPECT_EQ(game.Rnd(), mirror.random.next()) << "no draw more or less than the rules name";
}

TEST_F(EndingTest, ScrollingPatternBringsCellColoursInAtTheEdge) {
  // Pattern 2 moves the picture right; column 0 gets T(cc) of its own cell colour.
  FillBoard(Picture);
  Mirror mirror(game.Random);
  Frame(2, 10);
  // The frame colour is drawn once before the cells, even though this pattern takes its tiles from
  // the cell colours.
  mirror.Colour();  // fc
  std::vector<int> entering(13);
  for (int y = 0; y <= 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // All 208 cells draw a colour and a tile, though only those in column 0 are shown. The
      // others must be consumed to keep the order.
      const int tile = mirror.CellTile(mirror.Colour());
      if (x == 0) entering[y] = tile;
    }
  ExpectBoard([&](int x, int y) { return x == 0 ? entering[y] : Picture(x - 1, y); }, "pattern 2");
}

TEST_F(EndingTest, RandomPatternsDrawTheirNumberBeforeTheTile) {
  for (const int16_t pattern : {29, 32}) {
    FillBoard(Picture);
    // Pattern 29 must use this stored colour and not the frame colour drawn below, which the test
    // throws away.
    game.EndingColor = 6;
    Mirror mirror(game.Random);
    Frame(pattern, 10);
    mirror.Colour();  // fc
    std::vector<int> expected;
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x) {
        mirror.Colour();  // cc
        // The 10 is the number of frames still to come, so about 22 cells in 32 change now. At s =
        // 0 every number passes and the whole board is done.
        const bool drawn = mirror.Int(32) >= 10;
        // A tile is drawn only for a changing cell in pattern 29, so the number of draws varies
        // from cell to cell. Pattern 32 writes an empty cell and draws no tile.
        if (pattern == 29)
          expected.push_back(drawn ? mirror.CellTile(6) : Picture(x, y));
        else
          expected.push_back(drawn ? TileEmpty : Picture(x, y));
      }
    ExpectBoard([&](int x, int y) { return expected[y * 16 + x]; }, pattern == 29 ? "pattern 29" : "pattern 32");
  }
}

TEST_F(EndingTest, CellTileIsTheFaceOneTimeInEight) {
  game.Random.seed(12345);
  Mirror mirror(game.Random);
  int faces = 0;
  constexpr int kDraws = 80000;
  for (int i = 0; i < kDraws; ++i) {
    const int16_t tile = game.EndingCellTile(3);
    ASSERT_EQ(tile, mirror.CellTile(3)) << "draw " << i;
    ASSERT_TRUE(tile == 10 || tile == 48) << tile;
    faces += tile == 10;
  }
  // Over 80000 draws the share strays from 1/8 by roughly 0.001, so a tolerance of 0.01 passes by
  // a wide margin yet would catch one in seven.
  EXPECT_NEAR(static_cast<double>(faces) / kDraws, 1.0 / 8, 0.01);
}

int Sign(int v) { return (v > 0) - (v < 0); }

// A shift is the way the picture moves, so a cell takes its tile from the position shifted the
// opposite way.
TEST_F(EndingTest, FillingPatternsMoveThePictureAndBringNewTilesIn) {
  using Shift = std::function<std::pair<int, int>(int x, int y)>;
  auto fixed = [](int sx, int sy) -> Shift { return [=](int, int) { return std::pair{sx, sy}; }; };
  // Gives -1 for columns 0 to 6, 0 for the middle columns 7 and 8, and 1 for 9 to 15, so the
  // halves move apart. Column 6 is 7 / 2 - 4 = -1 and column 8 is 9 / 2 - 4 = 0. The next line
  // does the same for rows, around row 6.
  auto hx = [](int x) { return Sign((x + 1) / 2 - 4); };
  auto hy = [](int y) { return Sign(y - 6); };
  const std::vector<std::pair<int16_t, Shift>> cases = {
      {0, fixed(0, 1)}, {1, fixed(0, -1)}, {2, fixed(1, 0)}, {3, fixed(-1, 0)},
      {4, fixed(1, 1)}, {5, fixed(-1, 1)}, {6, fixed(1, -1)}, {7, fixed(-1, -1)},
      {8, fixed(0, 1)}, {11, fixed(-1, 0)}, {16, fixed(0, 1)}, {19, fixed(-1, 0)},
      {12, [&](int, int y) { return std::pair{0, hy(y)}; }},
      {13, [&](int x, int) { return std::pair{hx(x), 0}; }},
      {14, [&](int x, int y) { return std::pair{hx(x), hy(y)}; }},
      {20, [&](int, int y) { return std::pair{0, hy(y)}; }},
      {24, [](int, int y) { return std::pair{y % 2 == 1 ? 1 : -1, 0}; }},
      {25, [](int x, int) { return std::pair{0, x % 2 == 1 ? 1 : -1}; }},
      {30, [](int x, int) { return std::pair{0, x <= 7 ? 1 : -1}; }},
      {31, [](int, int y) { return std::pair{y <= 5 ? 1 : -1, 0}; }},
  };
  for (const auto& [pattern, shift] : cases) {
    FillBoard(Picture);
    game.EndingColor = 2;
    Frame(pattern, 5);
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x) {
        const auto [sx, sy] = shift(x, y);
        const int fx = x - sx, fy = y - sy;
        // A cell shows the old picture only if it moves and its source lies on the board.
        // Otherwise it gets a new tile, which is random, so just its range is checked. Picture
        // codes start at 1000 and cannot pass for one.
        if ((sx != 0 || sy != 0) && fx >= 0 && fx <= 15 && fy >= 0 && fy <= 12) {
          ASSERT_EQ(game.Board(x, y), Picture(fx, fy)) << "pattern " << pattern << " at (" << x << ", " << y << ")";
        } else {
          ASSERT_TRUE(FaceOrBlob(game.Board(x, y))) << "pattern " << pattern << " at (" << x << ", " << y << ")";
        }
      }
  }
}

// At s the rows 0 to 27 - s slide by themselves, even ones left and odd ones right, each emptying
// the end it leaves. The rows below copy the direction of the last sliding row.
TEST_F(EndingTest, Pattern37SlidesMoreTopRowsEveryFrame) {
  FillBoard(Picture);
  Frame(37, 27);
  // Row 0 slides left and empties its end; the rows below follow its shift of -1, their
  // column 15 keeping its own tile.
  ExpectBoard([](int x, int y) {
    if (y == 0) return x < 15 ? Picture(x + 1, 0) : 0;
    return x < 15 ? Picture(x + 1, y) : Picture(15, y);
  }, "s = 27");

  FillBoard(Picture);
  // Row 1 now slides right, so the rows under it turn round and follow it, while row 0 still goes
  // left.
  Frame(37, 26);
  ExpectBoard([](int x, int y) {
    if (y == 0) return x < 15 ? Picture(x + 1, 0) : 0;
    if (y == 1) return x > 0 ? Picture(x - 1, 1) : 0;
    return x > 0 ? Picture(x - 1, y) : Picture(0, y);  // following row 1
  }, "s = 26");

  FillBoard(Picture);
  // 27 - 15 = 12, so the last row has joined and no row is merely following.
  Frame(37, 15);
  ExpectBoard([](int x, int y) {
    if (y % 2 == 1) return x > 0 ? Picture(x - 1, y) : 0;
    return x < 15 ? Picture(x + 1, y) : 0;
  }, "s = 15");
}

TEST_F(EndingTest, ContractingPatternsFeedTheCentreFromRow6) {
  // With frameColour the entering blobs take a colour drawn for the frame, so the test can check
  // only its range. Without it they take the stored EndingColor, set to 4 here.
  struct Case {
    int16_t pattern;
    bool frameColour;
  };
  for (const Case c : {Case{15, true}, Case{23, false}}) {
    SCOPED_TRACE(c.pattern);
    FillBoard(Picture);
    game.EndingColor = 4;
    Frame(c.pattern, 3);
    // Both halves move inwards: column 7 is fed from the left and column 8 from the right. In the
    // quadrants the movement is diagonal, so (3, 2) takes the tile of (2, 1).
    EXPECT_EQ(game.Board(7, 6), Picture(6, 6));
    EXPECT_EQ(game.Board(8, 6), Picture(9, 6));
    EXPECT_EQ(game.Board(6, 6), Picture(5, 6)) << "row 6 moves along the row only";
    EXPECT_EQ(game.Board(9, 6), Picture(10, 6));
    EXPECT_EQ(game.Board(7, 5), Picture(7, 4)) << "columns 7 and 8 move along the column only";
    EXPECT_EQ(game.Board(8, 7), Picture(8, 8));
    EXPECT_EQ(game.Board(3, 2), Picture(2, 1));
    EXPECT_EQ(game.Board(12, 10), Picture(13, 11));
    // New blobs of one colour come in at all four edges.
    const int16_t entering = game.Board(0, 0);
    // A remainder of 0 means a blob without link bits, which also excludes faces, since those stay
    // below 16.
    EXPECT_EQ(entering % 16, 0);
    EXPECT_GE(entering / 16, 1);
    EXPECT_LE(entering / 16, 8);
    if (!c.frameColour) {
      EXPECT_EQ(entering, BlobTile(4));
    }
    // The remaining corners and the ends of the middle row and columns must match the first
    // corner, so one colour serves the whole frame.
    for (const auto& [x, y] : {std::pair{15, 0}, {0, 12}, {15, 12}, {7, 0}, {8, 12}, {0, 6}, {15, 6}})
      EXPECT_EQ(game.Board(x, y), entering) << "(" << x << ", " << y << ")";
  }
}

TEST_F(EndingTest, Pattern39EmptiesTheCentreCrossAtOnce) {
  FillBoard(Picture);
  Frame(39, 6);
  for (int y = 0; y <= 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // The centre cross is the two middle columns and the middle row.
      const bool cross = x == 7 || x == 8 || y == 6;
      if (cross) {
        ASSERT_EQ(game.Board(x, y), 0) << "(" << x << ", " << y << ")";
      }
    }
  // This tile comes from (7, 6), a cell of the cross that is emptied in the same frame. The new
  // board must therefore be worked out from the old one, not from cells already cleared.
  EXPECT_EQ(game.Board(6, 5), Picture(7, 6)) << "quadrants fly out diagonally";
  EXPECT_EQ(game.Board(0, 0), Picture(1, 1));
  EXPECT_EQ(game.Board(9, 12), Picture(8, 11));
  EXPECT_EQ(game.Board(15, 0), Picture(14, 1));
}

TEST_F(EndingTest, ClearingPatternsMoveBlocksAndRows) {
  struct Case {
    int16_t pattern;
    int16_t s;
    std::function<std::pair<int, int>(int x, int y)> shift;  // where a cell's tile comes from
  };
  // A shift of 0, 0 stands for a cell that becomes empty, not one that stays. In pattern 40 the
  // columns 0, 4, 8 and 12 have it, so each block of four moves right and loses its first column.
  const std::vector<Case> cases = {
      {38, 4, [](int, int y) { return std::pair{0, y <= 5 ? 1 : -1}; }},
      {40, 2, [](int x, int) { return std::pair{x % 4 != 0 ? 1 : 0, 0}; }},
      {41, 9, [](int x, int y) { return std::pair{y % 3 != 0 ? 1 : 0, x % 3 != 0 ? 1 : 0}; }},
      {42, 7, [](int, int y) { return std::pair{std::vector{-3, -2, -1, 3, 2, 1, 0, -3, -2, -1, 3, 2, 1}[y], 0}; }},
      {45, 1, [](int x, int y) {
         // Blocks of 5 by 4 cells move left or right in a chequered order. In the top left block
         // (3, 0) takes the tile of (4, 0), and (4, 0), at the trailing edge, is emptied.
         if ((y / 4) % 2 == (x / 5) % 2) return std::pair{x % 5 == 4 ? 0 : -1, 0};
         return std::pair{x % 5 == 0 ? 0 : 1, 0};
       }},
  };
  for (const auto& c : cases) {
    FillBoard(Picture);
    Frame(c.pattern, c.s);
    ExpectBoard([&](int x, int y) {
      const auto [sx, sy] = c.shift(x, y);
      const int fx = x - sx, fy = y - sy;
      if ((sx != 0 || sy != 0) && fx >= 0 && fx <= 15 && fy >= 0 && fy <= 12) return Picture(fx, fy);
      return 0;
    }, ("pattern " + std::to_string(c.pattern)).c_str());
  }
}

TEST_F(EndingTest, SingleFrameRulesOfColoursGarbageAndLinks) {
  FillWithFacesAndBlobs();
  // Every rule below starts again from this copy, so the patterns do not build on each other's
  // results.
  const Grid start = game.Board;
  // Turns a tile back into its colour: blob 48 gives 48 / 16 = 3, and face 10 gives 10 - 7 = 3.
  auto colour = [&](int x, int y) { const int t = start(x, y); return t > 15 ? t / 16 : t - 7; };

  Frame(35, 3);  // colour number 3 is colour 4
  ExpectBoard([&](int x, int y) { return colour(x, y) == 4 ? 0 : start(x, y); }, "pattern 35");

  game.Board = start;
  // The line of garbage stands at row 5 with this countdown: what lies above it is gone, what lies
  // below is untouched.
  Frame(36, 10);
  ExpectBoard([&](int x, int y) { return y == 5 ? TileGarbage : y > 5 ? start(x, y) : 0; }, "pattern 36");

  game.Board = start;
  Frame(43, 23);  // rows 11 and 12 take copies of row 10
  ExpectBoard([&](int x, int y) { return y > 10 ? start(x, 10) : start(x, y); }, "pattern 43");

  game.Board = start;
  Frame(46, 5);
  ExpectBoard([&](int x, int y) {
    const int t = start(x, y);
    // Faces carry no link bits and stay as they are. For blobs the old links are dropped before
    // one new bit is added, so 48 becomes 56 or 50 depending on the cell.
    if (t <= 15) return t;
    return t / 16 * 16 + (x % 2 == y % 2 ? 8 : 2);  // 2^((5 mod 4 + j) mod 4), j = 2 or 0
  }, "pattern 46");

  game.Board = start;
  // The links spread by one column a frame. The pattern starts at 15, so at s = 12 the last column
  // reached is 15 - 12 = 3.
  Frame(47, 12);  // columns 0..3 turn into fully linked blobs
  ExpectBoard([&](int x, int y) { return x < 4 ? colour(x, y) * 16 + 15 : start(x, y); }, "pattern 47");
}

TEST_F(EndingTest, FillingPatternsLeaveOnlyFacesAndBlobs) {
  for (int16_t pattern = 0; pattern < 32; ++pattern) {
    // Starting from garbage everywhere means that each cell has to be replaced during the run.
    FillBoard([](int, int) { return TileGarbage; });
    game.EndingColor = 3;
    // A random length is run at 15, the lowest that can be drawn, so the longer runs have at least
    // as many frames to fill the board.
    const int16_t frames = kEndingPatterns[pattern].frames;
    WholePattern(pattern, frames == kRandomFrames ? 15 : frames);  // the shortest run
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_TRUE(FaceOrBlob(game.Board(x, y))) << "pattern " << pattern << " at (" << x << ", " << y << ")";
  }
}

TEST_F(EndingTest, ClearingPatternsLeaveTheBoardEmpty) {
  // Pattern 47 is left out because it ends with linked blobs and not with an empty board.
  for (int16_t pattern = 32; pattern <= 46; ++pattern) {
    FillWithFacesAndBlobs();
    const int16_t frames = kEndingPatterns[pattern].frames;
    // The first frame is run apart from the rest, so the board can be checked before the clearing
    // is complete. The loop then continues at frames - 1.
    Frame(pattern, frames);
    EXPECT_FALSE(BoardIsEmpty()) << "pattern " << pattern << " clears gradually";
    for (int s = frames - 1; s >= 0; --s) Frame(pattern, static_cast<int16_t>(s));
    EXPECT_TRUE(BoardIsEmpty()) << "pattern " << pattern;
  }
}

TEST_F(EndingTest, Pattern47LinksEveryBlobInItsOwnColour) {
  FillWithFacesAndBlobs();
  const Grid start = game.Board;
  WholePattern(47, kEndingPatterns[47].frames);
  ExpectBoard([&](int x, int y) {
    const int t = start(x, y);
    // Faces become blobs too: face 10 has colour 3 and ends as 3 * 16 + 15 = 63.
    return (t > 15 ? t / 16 : t - 7) * 16 + 15;
  }, "pattern 47");
}

// Tens of thousands of frames through every pattern: the Grid aborts on any cell outside
// the board, so this also proves the rules stay in columns 0..15 and rows 0..12.
TEST_F(EndingTest, LongRunFollowsTheRulesOfEveryPattern) {
  // The hidden rows get values that differ by row, 197 to 199 on the board and 297 to 299 in the
  // marks, so that a stray write or a shifted row shows at the end.
  for (int x = 0; x < 16; ++x)
    for (int y = -3; y <= -1; ++y) {
      game.Board(x, y) = static_cast<int16_t>(200 + y);
      game.Mark(x, y) = static_cast<int16_t>(300 + y);
    }
  std::map<int, std::set<int>> framesShown;
  // Beginning with 32, the pattern set on entry, puts the very first choice under the same rule as
  // the later ones.
  int previous = 32, frames = 0, lastS = 0;
  bool first = true;
  for (int tick = 0; tick < 60000; ++tick) {
    game.Timer1_Timer();
    // The divider returns to 0 on the tick that makes a frame; the two ticks between are skipped.
    if (game.EndingDivider != 0) continue;
    const int pattern = game.EndingPattern, s = game.StateTimer;
    // A pattern may change only after the frame with s = 0. In every other frame it must stay the
    // same and count down by exactly 1.
    if (first || lastS == 0) {  // a new pattern
      if (previous >= 32) {
        ASSERT_LT(pattern, 32) << "after pattern " << previous;
      }
      previous = pattern;
      frames = 0;
    } else {
      ASSERT_EQ(pattern, previous);
      ASSERT_EQ(s, lastS - 1);
    }
    first = false;
    ++frames;
    lastS = s;
    // The final board is judged only when a pattern has run out. One cut short by the end of the
    // loop is never recorded.
    if (s != 0) continue;

    framesShown[pattern].insert(frames);
    for (int y = 0; y <= 12; ++y)
      for (int x = 0; x < 16; ++x) {
        const int code = game.Board(x, y);
        if (pattern < 32)
          ASSERT_TRUE(FaceOrBlob(code)) << "pattern " << pattern;
        else if (pattern < 47)
          ASSERT_EQ(code, 0) << "pattern " << pattern;
        else
          ASSERT_TRUE(code % 16 == 15 && code / 16 >= 1 && code / 16 <= 8) << code;
      }
  }
  ASSERT_EQ(framesShown.size(), 48u) << "every pattern came up";
  for (const auto& [pattern, counts] : framesShown) {
    for (const int count : counts) {
      // The frame that chooses the pattern is already its first, so a value D shows D + 1 frames.
      // Random values from 15 to 34 therefore give 16 to 35.
      if (kFramesValue[pattern] == 0) {
        EXPECT_GE(count, 16) << "pattern " << pattern;
        EXPECT_LE(count, 35) << "pattern " << pattern;
      } else {
        EXPECT_EQ(count, kFramesValue[pattern] + 1) << "pattern " << pattern;
      }
    }
  }
  // Pattern 40 has the value 3 and so always shows 4 frames.
  EXPECT_EQ(framesShown[40], std::set<int>{4});
  EXPECT_GT(framesShown[24].size(), 1u) << "pattern 24 runs for a random number of frames";
  for (int x = 0; x < 16; ++x)
    for (int y = -3; y <= -1; ++y) {
      EXPECT_EQ(game.Board(x, y), 200 + y) << "hidden rows take no part";
      EXPECT_EQ(game.Mark(x, y), 300 + y);
    }
}

TEST(EndingRun, AStageListWithoutStagesGoesStraightToTheEnding) {
  test::DataDir data;
  data.writeStages("0,0,0,0,0,0,0\n");
  const auto run = test::RunScript("key 32\ntick 7\nkey 27\n", data, {"--seed", "3", "--progress", "4,1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 10u);
  const auto& entered = run.lines[1];
  EXPECT_EQ(entered["State"], Ending);
  EXPECT_EQ(entered["EndingPattern"], 32);
  // The progress passed in said stage 4, so reaching the ending has reset it.
  EXPECT_EQ(entered["ContinueStage"], 0);
  ASSERT_FALSE(entered["out"].empty());
  EXPECT_EQ(entered["out"].back(), "bgm 7");
  for (int y = 0; y <= 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(test::Cell(entered, x, y), 0);

  // The divider starts at 0 with the program: frames on ticks 3 and 6.
  EXPECT_EQ(run.lines[2]["Board"], entered["Board"]);
  EXPECT_EQ(run.lines[3]["Board"], entered["Board"]);
  EXPECT_EQ(run.lines[3]["EndingPattern"], 32);
  // This is the third tick, where the first frame replaces the empty board. The next two lines
  // repeat it, and the sixth tick brings the second frame.
  const auto& first = run.lines[4];
  EXPECT_LT(first["EndingPattern"].get<int>(), 32);
  EXPECT_NE(first["Board"], entered["Board"]);
  EXPECT_EQ(run.lines[5]["Board"], first["Board"]);
  EXPECT_EQ(run.lines[6]["Board"], first["Board"]);
  EXPECT_EQ(run.lines[7]["StateTimer"].get<int>(), first["StateTimer"].get<int>() - 1);
  EXPECT_NE(run.lines[7]["Board"], first["Board"]);
  // The hidden rows are still empty after the last tick, so the filling did not reach above row 0.
  for (int y = -3; y <= -1; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(test::Cell(run.lines[8], x, y), 0);

  EXPECT_EQ(run.last()["State"], Title) << "Esc leaves the ending";
}

}  // namespace
}  // namespace koromu
