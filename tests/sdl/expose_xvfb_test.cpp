// A repaint the X server asks for: another window laid over the game's and taken away again
// leaves the title exactly as it was, in the window and in fullscreen. Xvfb keeps no backing
// store, so without the repaint the uncovered area would stay as the server cleared it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// With no window manager and with openbox.
class ExposeXvfb : public XvfbWindowManagerFixture {
 protected:
  // The drawing area once two readings a moment apart agree, i.e. the title is fully shown.
  std::vector<unsigned long> settledPixels() {
    std::vector<unsigned long> last = session_.windowPixels();
    session_.waitUntil(
        [&] {
          std::this_thread::sleep_for(200ms);
          std::vector<unsigned long> now = session_.windowPixels();
          if (now == last) return true;
          last = std::move(now);
          return false;
        },
        3s);
    return last;
  }

  // Covers the window completely, uncovers it, and expects the same picture back.
  void expectRepaintAfterCover() {
    const std::vector<unsigned long> before = settledPixels();
    ASSERT_FALSE(before.empty()) << "the window's pixels could not be read";
    ASSERT_TRUE(session_.coverWindowBriefly()) << "the white window did not cover the game's";
    std::this_thread::sleep_for(300ms);
    const std::vector<unsigned long> after = session_.windowPixels();
    ASSERT_EQ(after.size(), before.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0u) << "of " << before.size() << " pixels after the cover went away";
  }
};

TEST_P(ExposeXvfb, UncoveringTheWindowRepaintsTheTitleInTheWindowAndInFullscreen) {
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,1", "--seed", "1"},
                                 {"SDL_AUDIODRIVER=dummy"}))
      << "no window named ころむころむ";
  expectRepaintAfterCover();

  ASSERT_EQ(session_.press({"F11"}), 0);
  session_.waitUntil([&] { return session_.windowGeometry().width == 1024; }, 3s);
  ASSERT_EQ(session_.windowGeometry().width, 1024) << "F11 did not go fullscreen";
  expectRepaintAfterCover();

  session_.requestClose();
  EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ExposeXvfb, ::testing::Values(false, true), ExposeXvfb::Name);

}  // namespace
}  // namespace koromu
