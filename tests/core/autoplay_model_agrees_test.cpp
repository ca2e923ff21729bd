// The computer player looks ahead on a lighter board than the game's: thousands of random wells
// resolved both ways must end alike, or the player plans for a game that is not being played.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "autoplay/board_model.h"
#include "tests/core/rules_well.h"

namespace koromu::test {
namespace {

using autoplay::BoardModel;
using autoplay::Resolution;

// Tiles of one board split by kind. The test takes one tally before and one after, and the
// differences are what the resolution removed.
struct Tally {
  int blobs = 0, garbage = 0;
};

Tally Count(const BoardModel& board) { return {board.count(false), board.count(true)}; }

// Prints a negative cell as 'G' and any other as its digit, so colour 3 shows as '3'. The text
// serves both as the equality check and as the failure message.
std::string Picture(const BoardModel& board) {
  std::ostringstream out;
  for (int y = kWellTop; y <= kWellBottom; ++y) {
    for (int c = 0; c < board.width(); ++c) out << (board.at(c, y) < 0 ? 'G' : static_cast<char>('0' + board.at(c, y)));
    out << '\n';
  }
  return out.str();
}

TEST(BoardModel, ResolvesRandomWellsAsTheGameDoes) {
  // The fixed seed repeats the same wells on each run, so a reported trial number can be found
  // again.
  std::mt19937 random(20261224);
  int chainsSeen = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int width = std::uniform_int_distribution(1, 14)(random);
    const int linkCount = std::uniform_int_distribution(2, 6)(random);
    const int colours = std::uniform_int_distribution(1, 8)(random);
    const double garbage = std::uniform_real_distribution(0.0, 0.3)(random);
    Well w(width, linkCount, colours);
    for (int x = w.game.FieldLeft; x <= w.game.FieldRight; ++x) {
      // Stacks stand on the floor, as settling leaves them.
      const int top = kWellBottom + 1 - std::uniform_int_distribution(0, kWellRows)(random);
      // A draw of 0 puts top one row below the floor and leaves the column empty; a draw of
      // kWellRows fills that many rows.
      for (int y = top; y <= kWellBottom; ++y) {
        const bool isGarbage = std::bernoulli_distribution(garbage)(random);
        w.game.Board(x, y) = isGarbage ? TileGarbage : BlobTile(static_cast<int16_t>(1 + random() % colours));
      }
    }
    // The copy has to be taken before the timer runs, because both sides must start from the same
    // unsettled well.
    BoardModel model = BoardModel::FromGame(w.game);
    const std::string before = Picture(model);
    const Tally start = Count(model);
    const Resolution r = model.resolve();

    int longestChain = 0;
    // The model finishes in one call while the game needs many ticks. The cap keeps a game that
    // never rests from hanging the test, and the maximum is kept so the result does not depend on
    // what Chain holds at the end.
    for (int tick = 0; tick < 5000 && (w.game.State == Settling || w.game.State == Vanishing); ++tick) {
      w.game.Timer1_Timer();
      longestChain = std::max<int>(longestChain, w.game.Chain);
    }
    ASSERT_NE(w.game.State, Settling) << "the game never came to rest";
    const BoardModel game = BoardModel::FromGame(w.game);
    const Tally end = Count(game);
    ASSERT_EQ(Picture(model), Picture(game)) << "trial " << trial << ", groups of " << linkCount << ", from\n" << before;
    EXPECT_EQ(r.chain, longestChain) << "trial " << trial << " from\n" << before;
    EXPECT_EQ(r.blobs, start.blobs - end.blobs) << "trial " << trial;
    EXPECT_EQ(r.garbage, start.garbage - end.garbage) << "trial " << trial;
    // Adds one for each trial whose chain had two steps or more.
    chainsSeen += r.chain >= 2;
  }
  EXPECT_GT(chainsSeen, 100) << "the random wells hardly ever chain: they test little";
}

}  // namespace
}  // namespace koromu::test
