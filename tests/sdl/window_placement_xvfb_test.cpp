// Where the window stands, with openbox managing it and with no window manager at all: it opens
// where F2 twice puts it, and a stage start leaves it where the player moved it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// Centred as a window with the classic frame would be: outside 335 x 400 at zoom 1.
constexpr int kCentredX = (1024 - 335) / 2 + 3, kCentredY = (768 - 400) / 2 + 28;

class WindowPlacementXvfb : public XvfbWindowManagerFixture {
 protected:
  // The window's geometry once `settled` holds for it, or as it stands after three seconds.
  WindowGeometry awaitGeometry(const std::function<bool(const WindowGeometry&)>& settled) {
    WindowGeometry g;
    session_.waitUntil([&] { return settled(g = session_.windowGeometry()); }, 3s);
    return g;
  }

  bool awaitTraced(const std::string& trace, const std::string& text) {
    return session_.waitUntil(
        [&] {
          std::ifstream in(trace);
          const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          return lines.find(text) != std::string::npos;
        },
        3s);
  }
};

TEST_P(WindowPlacementXvfb, OpensWhereF2TwicePutsItAndAStageStartLeavesItWhereThePlayerMovedIt) {
  const std::string trace = (folder_ / "window.jsonl").string();
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,1", "--seed", "1", "--trace", trace},
                                 {"SDL_AUDIODRIVER=dummy"}))
      << "no window named ころむころむ";
  const WindowGeometry opened = awaitGeometry([](const WindowGeometry& g) { return g.x == kCentredX && g.y == kCentredY; });
  EXPECT_EQ(opened.x, kCentredX) << Describe(opened);
  EXPECT_EQ(opened.y, kCentredY) << Describe(opened);

  ASSERT_EQ(session_.press({"F2"}), 0);
  awaitGeometry([](const WindowGeometry& g) { return g.width == 644; });
  ASSERT_EQ(session_.press({"F2"}), 0);
  const WindowGeometry back = awaitGeometry([&](const WindowGeometry& g) { return SamePlace(g, opened); });
  EXPECT_TRUE(SamePlace(back, opened)) << "opened " << Describe(opened) << ", after F2 twice " << Describe(back);

  ASSERT_EQ(session_.xdotool({"windowmove", "--sync", std::to_string(session_.window()), "61", "70"}), 0);
  const WindowGeometry moved = awaitGeometry([&](const WindowGeometry& g) { return !SamePlace(g, back); });
  ASSERT_FALSE(SamePlace(moved, back)) << "the window could not be moved";
  ASSERT_EQ(session_.press({"space"}), 0);
  ASSERT_TRUE(awaitTraced(trace, "\"State\":1,")) << "Space did not start stage 1";
  std::this_thread::sleep_for(300ms);  // for the window manager to carry out any move
  const WindowGeometry started = session_.windowGeometry();
  EXPECT_TRUE(SamePlace(started, moved)) << "moved to " << Describe(moved) << ", after the stage start " << Describe(started);
  session_.requestClose();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowPlacementXvfb, ::testing::Values(false, true),
                         WindowPlacementXvfb::Name);

}  // namespace
}  // namespace koromu
