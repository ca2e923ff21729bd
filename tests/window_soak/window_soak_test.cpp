// Ten minutes of random keys on the real window under Xvfb, with sound and music running on
// SDL's dummy audio: the program's peak memory stays small and does not grow once it has
// settled, no thread comes or goes after then, it idles between ticks rather than spinning, and
// it is still there to close cleanly at the end.
// KOROMU_WINDOW_SOAK_SECONDS shortens or lengthens the session when trying it by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "tests/sdl/xvfb_fixture.h"
#include "tests/window_soak/process_usage.h"
#include "tests/window_soak/random_keys.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Fonts, textures, the mixer and every sound and song have been in memory well before this, and
// the heap has had time to reach its working size.
constexpr auto kSettle = 60s;
constexpr long kAllowedGrowthKb = 1024;
// Every track played and both zooms seen: one synthesiser and one soundfont, not one per track.
constexpr long kMaxResidentKb = 55 * 1024;
// A game idling between its 30 ms ticks uses a small share of one core; a busy loop uses all of it.
constexpr double kMaxCpuShare = 0.5;
constexpr double kBatchSeconds = 5;

std::chrono::seconds SessionLength() {
  const char* text = std::getenv("KOROMU_WINDOW_SOAK_SECONDS");
  if (!text) return 600s;
  char* end = nullptr;
  const long seconds = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || seconds <= 0) return 0s;
  return std::chrono::seconds(seconds);
}

class WindowSoak : public XvfbFixture {
 protected:
  // Plays random keys until `until`, keeping the peak of the game's memory after every batch;
  // fails when the game is gone before then.
  void playUntil(Clock::time_point until) {
    while (Clock::now() < until) {
      std::vector<std::string> commands{"windowfocus", "--sync", std::to_string(session_.window())};
      for (std::string& c : RandomKeyCommands(random_, kBatchSeconds)) commands.push_back(std::move(c));
      const int xdotool = session_.xdotool(commands);
      if (const auto status = session_.waitExit(0ms))
        FAIL() << "the game ended " << secondsIn() << " s in with status " << *status;
      ASSERT_EQ(xdotool, 0) << "xdotool failed " << secondsIn() << " s in";
      ASSERT_NO_FATAL_FAILURE(sample());
    }
  }

  void sample() {
    usage_ = ReadProcessUsage(session_.gamePid());
    ASSERT_TRUE(usage_) << "no /proc entry for the game";
    peakKb_ = std::max(peakKb_, usage_->ownResidentKb);
    if (settledThreads_) {
      EXPECT_EQ(usage_->threads, *settledThreads_) << "threads " << secondsIn() << " s in";
    }
  }

  long secondsIn() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started_).count();
  }

  std::mt19937 random_{20240611};
  Clock::time_point started_;
  std::optional<ProcessUsage> usage_;  // at the end of the last batch
  long peakKb_ = 0;
  std::optional<int> settledThreads_;  // from the end of the warm-up on
};

TEST_F(WindowSoak, RandomKeysLeaveThePeakMemoryFlatAndTheCpuIdle) {
  const auto length = SessionLength();
  ASSERT_GT(length, 2 * kSettle) << "KOROMU_WINDOW_SOAK_SECONDS must be a whole number of seconds above "
                                 << (2 * kSettle).count();
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--seed", "7"}, {"SDL_AUDIODRIVER=dummy"}))
      << "no window named ころむころむ";
  started_ = Clock::now();
  // Before the settled figure is taken, every track the random keys can reach is loaded (the
  // option menu's music line plays each at once), the game over's sound is heard (the longest
  // effect, which takes the most memory while it is kept to play) and the larger zoom is seen,
  // twice, since its window and surfaces find their place in the heap only the second time. From
  // the title (whose continue line is skipped) to the option menu, up to its music line, through
  // all six tracks.
  ASSERT_EQ(session_.press({"Down", "space", "Up"}), 0);
  for (int track = 0; track < 6; ++track) {
    ASSERT_EQ(session_.press({"Right"}), 0);
    std::this_thread::sleep_for(500ms);
  }
  // Back at the title, a new game leaves it (Esc there would end the game); its pairs dropped
  // where they come fill the well in six with this seed, and the game is over.
  ASSERT_EQ(session_.press({"Escape", "Up", "space", "space"}), 0);
  for (int pair = 0; pair < 10; ++pair) {
    ASSERT_EQ(session_.press({"Down"}), 0);
    std::this_thread::sleep_for(300ms);
  }
  for (int zoom = 0; zoom < 4; ++zoom) {
    ASSERT_EQ(session_.press({"F2"}), 0);
    std::this_thread::sleep_for(1s);
    ASSERT_NO_FATAL_FAILURE(sample());
  }

  ASSERT_NO_FATAL_FAILURE(playUntil(started_ + kSettle));
  const ProcessUsage settled = *usage_;
  const long settledPeakKb = peakKb_;
  settledThreads_ = settled.threads;
  const auto settledAt = Clock::now();

  ASSERT_NO_FATAL_FAILURE(playUntil(started_ + length));
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - settledAt).count();
  const double cpuShare = (usage_->cpuSeconds - settled.cpuSeconds) / wallSeconds;

  std::cout << "peak resident size " << settledPeakKb << " kB in the first " << kSettle.count() << " s, " << peakKb_
            << " kB in " << secondsIn() << " s; " << settled.threads << " threads; CPU " << cpuShare * 100
            << " % of one core\n";
  EXPECT_LT(peakKb_ - settledPeakKb, kAllowedGrowthKb);
  EXPECT_LE(peakKb_, kMaxResidentKb);
  EXPECT_LT(cpuShare, kMaxCpuShare);

  session_.requestClose();
  EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "Dat" / "Mofu.dat")) << "no progress saved in " << folder_;
}

}  // namespace
}  // namespace koromu
