// Long games with random keys over stages of every shape: the board keeps its invariants.
#include <gtest/gtest.h>

#include "tests/core/rules_well.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

// Narrow and wide wells, every garbage rate and fill, groups of one to eight.
const char* const kStages =
    "3,4,4,5,6,1,2\n"
    "11,2,2,1,1,2,0\n"
    "30,8,8,3,14,4,4\n"
    "10,3,1,1,13,3,7\n"
    "2,5,3,10,9,0,1\n"
    "20,1,4,2,2,4,3\n"
    "0,0,0,0,0,0,0\n";

// Each entry has the same chance, as the test reduces some random bits modulo the table's size. A
// key put in twice would come up twice as often.
const int16_t kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_X, VK_Z, VK_RETURN, VK_N,
                         VK_SHIFT, VK_F3, VK_ESCAPE, 100, 102, 104, 98};

// The invariants every event must keep; returns what broke, or "".
std::string Broken(const Game& g) {
  // The scan covers the columns outside the well as well. Row -3 has to stay empty because row -2
  // takes over its content whenever a column settles by one row.
  for (int x = 0; x < kColumns; ++x)
    if (g.Board(x, kTopRow) != TileEmpty) return "row -3 written";
  // This range test needs Title to be the first and OptionMenu the last state in the enum's
  // numeric order.
  if (g.State < Title || g.State > OptionMenu) return "unknown state";
  // Score may be -1, the value it holds while a stage opens; the other counters never go below
  // zero.
  if (g.Chain < 0 || g.Score < -1 || g.Remaining < 0 || g.HiScore < 0) return "negative counter";
  if (g.State == Falling) {
    if (g.PivotY < 0 || g.PivotY > 11 || g.PivotX < g.FieldLeft || g.PivotX > g.FieldRight) return "pivot outside";
    const int r = g.Rotation;
    // Rotation 0 puts the child above the pivot, 1 to its right, 2 below and 3 to its left. With
    // the pivot at (7, 5) and rotation 3 the child must be at (6, 5).
    if (g.ChildX != g.PivotX + (r == 1) - (r == 3) || g.ChildY != g.PivotY + (r == 2) - (r == 0))
      return "child apart from the pivot";
    // The falling pair is kept in its own fields and not on the board, so both of its cells must
    // read as empty. A pivot in row 0 at rotation 0 has its child in hidden row -1, which is why
    // negative rows are read here.
    if (g.Board(g.PivotX, g.PivotY) != TileEmpty || g.Board(g.ChildX, g.ChildY) != TileEmpty)
      return "pair over a taken cell";
    // Gaps belong to settling: a turn may only begin once each column has closed up.
    for (int x = g.FieldLeft; x <= g.FieldRight; ++x)
      for (int y = -2; y <= 11; ++y)
        if (g.Board(x, y) == TileGap) return "a gap left while the pair falls";
  }
  return "";
}

// Broken runs after each key or tick, so a failure names the first event that left the board in a
// bad state. The seed fixes both the toolkit and the key stream, which lets a failing run be
// repeated.
TEST(RandomPlay, ThousandsOfTicksWithRandomKeysKeepTheBoardSound) {
  DataDir data;
  data.writeStages(kStages);
  for (uint64_t seed : {1u, 2u, 3u, 4u, 6u}) {
    HeadlessToolkit tk(HeadlessToolkit::Config{data.path().string() + "/", seed, false});
    Game g(tk);
    // The seeds are all below 7, so seed % 7 is the seed itself and each run gets a different
    // first value.
    g.ProgressOverride = Progress{static_cast<int>(seed % 7), 1};
    g.Form_Load();
    SplitMix64 keys;
    keys.seed(seed * 977);
    int falls = 0;
    for (int event = 0; event < 20000 && !tk.windowClosed; ++event) {
      // One number decides the whole event: the lowest two bits choose a key (one in four) or a
      // tick, the bits from 8 up pick the key, and those from 20 up decide on ending a pause. With
      // 16 keys these bit groups do not overlap.
      const uint64_t roll = keys.nextBits();
      if (roll % 4 == 0) {
        int16_t key = kKeys[(roll >> 8) % std::size(kKeys)];
        if (g.State == Title && key == VK_ESCAPE) key = VK_SPACE;  // keep the game running
        g.Pict_KeyDown(key, 0);
      } else {
        g.Timer1_Timer();
      }
      // One event in eight sends F3 to a paused game, so pauses end soon instead of using up the
      // run.
      if (g.Paused && (roll >> 20) % 8 == 0) g.Pict_KeyDown(VK_F3, 0);
      falls += g.State == Falling;
      const std::string broken = Broken(g);
      ASSERT_EQ(broken, "") << "seed " << seed << ", event " << event;
    }
    // The checks on the pair only apply in Falling, so a run that hardly got there would pass
    // without testing them. The count is of events spent in Falling, not of pairs.
    EXPECT_GT(falls, 1000) << "seed " << seed << ": the pairs were played";
  }
}

}  // namespace
}  // namespace koromu::test
