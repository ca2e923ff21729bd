// F11 in the real window under Xvfb (a 1024 x 768 screen): the window image scaled by the
// largest whole factor on black, F2 there, and the window back where it stood.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

constexpr unsigned long kBlack = 0x000000, kPanelGrey = 0xF0F0F0;

// With no window manager and with openbox.
class FullscreenXvfb : public XvfbWindowManagerFixture {
 protected:
  bool startGame(const std::string& progress) {
    trace_ = folder_ / "trace.jsonl";
    recording_ = folder_ / "game.rec";
    return session_.startGame({"--data", folder_.string(), "--progress", progress, "--seed", "1", "--trace",
                               trace_.string(), "--record", recording_.string()},
                              {"SDL_AUDIODRIVER=dummy"});
  }

  // Waits until the window's drawing area has this size; its geometry then.
  WindowGeometry awaitSize(int width, int height) {
    session_.waitUntil(
        [&] {
          const WindowGeometry g = session_.windowGeometry();
          return g.width == width && g.height == height;
        },
        3s);
    std::this_thread::sleep_for(300ms);  // and for the picture to follow
    return session_.windowGeometry();
  }

  // The panel's grey covers exactly [left, left + width) across the screen's row y.
  void expectImageAcross(int y, int left, int width) {
    EXPECT_EQ(session_.screenPixel(left - 1, y), kBlack) << "left of the image, row " << y;
    EXPECT_EQ(session_.screenPixel(left, y), kPanelGrey) << "its first column, row " << y;
    EXPECT_EQ(session_.screenPixel(left + width - 1, y), kPanelGrey) << "its last column, row " << y;
    EXPECT_EQ(session_.screenPixel(left + width, y), kBlack) << "right of the image, row " << y;
  }

  std::filesystem::path trace_, recording_;
};

TEST_P(FullscreenXvfb, F11ScalesTheWindowImageByWholeFactorsOnBlackAndF11AgainPutsTheWindowBack) {
  ASSERT_TRUE(startGame("0,1")) << "no window named ころむころむ";
  // Where the layout puts the window at each zoom.
  ASSERT_EQ(session_.press({"F2"}), 0);
  const WindowGeometry zoom2 = awaitSize(644, 629);
  ASSERT_EQ(session_.press({"F2"}), 0);
  awaitSize(329, 369);

  // Zoom 1: 329 x 369 fits twice into 1024 x 768, centred: 658 x 738 at (183, 15).
  ASSERT_EQ(session_.press({"F11"}), 0);
  awaitSize(1024, 768);
  expectImageAcross(20, 183, 658);
  EXPECT_EQ(session_.screenPixel(500, 14), kBlack);
  EXPECT_EQ(session_.screenPixel(500, 15), kPanelGrey);
  EXPECT_EQ(session_.screenPixel(0, 767), kBlack);

  // F2 in fullscreen: zoom 2 is 644 x 629, which fits once: centred at (190, 69).
  ASSERT_EQ(session_.press({"F2"}), 0);
  std::this_thread::sleep_for(500ms);
  expectImageAcross(80, 190, 644);
  EXPECT_EQ(session_.screenPixel(500, 68), kBlack);
  EXPECT_EQ(session_.screenPixel(500, 69), kPanelGrey);

  // Back in a window at zoom 2's size, where the layout puts it.
  ASSERT_EQ(session_.press({"F11"}), 0);
  const WindowGeometry left = awaitSize(644, 629);
  EXPECT_TRUE(SamePlace(left, zoom2)) << "laid out at " << Describe(zoom2) << ", after F11 " << Describe(left);

  // Moved, then in and out again without F2: the window is where it stood.
  ASSERT_EQ(session_.xdotool({"windowmove", "--sync", std::to_string(session_.window()), "61", "70"}), 0);
  std::this_thread::sleep_for(300ms);
  const WindowGeometry moved = session_.windowGeometry();
  ASSERT_FALSE(SamePlace(moved, zoom2)) << "the window could not be moved";
  ASSERT_EQ(session_.press({"F11"}), 0);
  awaitSize(1024, 768);
  ASSERT_EQ(session_.press({"F11"}), 0);
  const WindowGeometry back = awaitSize(644, 629);
  EXPECT_TRUE(SamePlace(back, moved)) << "moved to " << Describe(moved) << ", after F11 twice " << Describe(back);

  session_.requestClose();
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));
  // F11 never reached the game, nor its recording; F2 did.
  for (const std::filesystem::path& path : {trace_, recording_}) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("key 122"), std::string::npos) << path;
    EXPECT_NE(text.find("key 113"), std::string::npos) << path << ": " << text.substr(0, 400);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FullscreenXvfb, ::testing::Values(false, true),
                         FullscreenXvfb::Name);

}  // namespace
}  // namespace koromu
