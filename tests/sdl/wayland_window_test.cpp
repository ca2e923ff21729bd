// The built program under native Wayland (sway's headless backend) beside the same program under
// Xvfb at the same seed: its window shows exactly what X11's shows, at the first zoom, in
// fullscreen and at the second zoom, keys reach it, and the compositor's close ends it with
// status 0. Where the compositor tiles it all the same, the image stands at its size in the
// window's top-left on the panel's grey. A driver with no surface to draw on is said, and the
// program ends with status 1 without showing a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdl/window_composer.h"
#include "tests/sdl/sway_session.h"
#include "tests/sdl/user_without_root.h"
#include "tests/sdl/xvfb_session.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Pixels = std::vector<unsigned long>;

const std::vector<std::string> kTitleAtZoom1{"--progress", "0,1", "--seed", "1"};

// A reading once two of them a moment apart agree: the screen has finished drawing.
Pixels Settled(const std::function<Pixels()>& read) {
  Pixels last = read();
  for (const auto end = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(200ms);
    Pixels now = read();
    if (now == last) break;
    last = std::move(now);
  }
  return last;
}

// Waits until the geometry's width is `width`; false when it is not within three seconds.
bool AwaitWidth(const std::function<WindowGeometry()>& geometry, int width) {
  for (const auto end = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < end;) {
    if (geometry().width == width) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// How many of the first rows (all of them by default) of two images of one width differ.
size_t Differing(const Pixels& a, const Pixels& b, int width, int rows = -1) {
  const size_t count = rows < 0 ? a.size() : static_cast<size_t>(rows) * width;
  if (a.size() < count || b.size() < count) return count + 1;
  size_t differing = 0;
  for (size_t i = 0; i < count; ++i) differing += a[i] != b[i];
  return differing;
}

class WaylandWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = SwaySession::MissingTools(); !missing.empty())
      GTEST_SKIP() << "not installed: " << missing;
    user_ = FindUserWithoutRoot();
    if (!user_) GTEST_SKIP() << "sway refuses root, and there is no user nobody";
  }

  // Starts sway with these lines of configuration and the program in it at the title, a copy
  // of the shipped Dat/ its data; its standard error is kept for errors().
  void startGame(const std::vector<std::string>& configLines, const std::vector<std::string>& env = {}) {
    sway_.emplace(KOROMU_BINARY, *user_);
    const std::string why = sway_->start(configLines);
    ASSERT_EQ(why, "") << "sway did not start";
    const fs::path data = sway_->home() / "data";
    fs::create_directories(data);
    fs::copy(KOROMU_SOURCE_DIR "/Dat", data / "Dat", fs::copy_options::recursive);
    ASSERT_TRUE(user_->ownAll(data));
    errors_ = (sway_->home() / "errors.txt").string();
    std::vector<std::string> args{"--data", data.string()};
    args.insert(args.end(), kTitleAtZoom1.begin(), kTitleAtZoom1.end());
    std::vector<std::string> environment{"SDL_VIDEODRIVER=wayland", "SDL_AUDIODRIVER=dummy"};
    environment.insert(environment.end(), env.begin(), env.end());
    shown_ = sway_->startGame(args, environment, errors_);
  }

  std::string errors() const {
    std::ifstream in(errors_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  Pixels waylandPixels() const {
    return Settled([&] { return sway_->windowPixels(); });
  }
  bool awaitWaylandWidth(int width) const {
    return AwaitWidth([&] { return sway_->windowGeometry(); }, width);
  }

  std::optional<UserWithoutRoot> user_;
  std::optional<SwaySession> sway_;
  bool shown_ = false;
  std::string errors_;
};

// With the same program under Xvfb to compare with.
class WaylandBesideX11 : public WaylandWindow {
 protected:
  void SetUp() override {
    WaylandWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed for the X11 pictures";
    x11Folder_ = fs::temp_directory_path() / ("koromu-wayland-x11-" + std::to_string(getpid()));
    fs::remove_all(x11Folder_);
    fs::create_directories(x11Folder_);
    fs::copy(KOROMU_SOURCE_DIR "/Dat", x11Folder_ / "Dat", fs::copy_options::recursive);
  }

  void TearDown() override {
    if (!x11Folder_.empty()) fs::remove_all(x11Folder_);
  }

  // What the X11 window shows at the title; with `all`, then in fullscreen, and back at zoom 2.
  struct X11Pictures {
    Pixels title, fullscreen, zoom2;
  };
  void takeX11Pictures(bool all, X11Pictures* pictures) {
    XvfbSession x11(KOROMU_BINARY);
    ASSERT_TRUE(x11.startServer()) << "Xvfb did not start";
    std::vector<std::string> args{"--data", x11Folder_.string()};
    args.insert(args.end(), kTitleAtZoom1.begin(), kTitleAtZoom1.end());
    ASSERT_TRUE(x11.startGame(args, {"SDL_AUDIODRIVER=dummy"})) << "no X11 window";
    const auto read = [&] { return x11.windowPixels(); };
    const auto geometry = [&] { return x11.windowGeometry(); };
    pictures->title = Settled(read);
    if (!all) return;
    ASSERT_EQ(x11.press({"F11"}), 0);
    ASSERT_TRUE(AwaitWidth(geometry, 1024)) << "X11: F11 did not go fullscreen";
    pictures->fullscreen = Settled(read);
    ASSERT_EQ(x11.press({"F11"}), 0);
    ASSERT_TRUE(AwaitWidth(geometry, 329)) << "X11: F11 did not come back";
    ASSERT_EQ(x11.press({"F2"}), 0);
    ASSERT_TRUE(AwaitWidth(geometry, 644)) << "X11: F2 did not double the window";
    pictures->zoom2 = Settled(read);
  }

  fs::path x11Folder_;
};

TEST_F(WaylandBesideX11, FloatsAndShowsWhatX11ShowsAtBothZoomsAndInFullscreenAndSwaysCloseEndsIt) {
  X11Pictures x11;
  ASSERT_NO_FATAL_FAILURE(takeX11Pictures(true, &x11));
  // sway's own configuration: a fixed-size window floats only because it says it is one.
  ASSERT_NO_FATAL_FAILURE(startGame({}));
  ASSERT_TRUE(shown_) << "no window titled ころむころむ; the program said: " << errors();
  EXPECT_TRUE(sway_->floating()) << "the window is tiled";
  const WindowGeometry title = sway_->windowGeometry();
  ASSERT_EQ(title.width, 329) << Describe(title);
  ASSERT_EQ(title.height, 369) << Describe(title);
  EXPECT_EQ(Differing(waylandPixels(), x11.title, 329), 0u) << "at the title, of 329 x 369";

  ASSERT_EQ(sway_->press("F11"), 0);
  ASSERT_TRUE(awaitWaylandWidth(1024)) << "F11 did not go fullscreen: " << Describe(sway_->windowGeometry());
  EXPECT_EQ(Differing(waylandPixels(), x11.fullscreen, 1024), 0u) << "in fullscreen, of 1024 x 768";
  ASSERT_EQ(sway_->press("F11"), 0);
  ASSERT_TRUE(awaitWaylandWidth(329)) << "F11 did not come back: " << Describe(sway_->windowGeometry());

  ASSERT_EQ(sway_->press("F2"), 0);
  ASSERT_TRUE(awaitWaylandWidth(644)) << "F2 did not double the window: " << Describe(sway_->windowGeometry());
  // No program places its window under Wayland: it grows from where sway put it, and its last
  // rows may lie below the output, where there is nothing to compare.
  WindowGeometry zoom2 = sway_->windowGeometry();
  EXPECT_EQ(zoom2.height, 629) << Describe(zoom2);
  zoom2.height = std::min(zoom2.height, 768 - zoom2.y);
  ASSERT_GT(zoom2.height, 400) << Describe(zoom2);
  const Pixels shown = Settled([&] { return sway_->pixels(zoom2); });
  EXPECT_EQ(Differing(shown, x11.zoom2, 644, zoom2.height), 0u)
      << "at zoom 2, of the " << zoom2.height << " rows shown";

  ASSERT_EQ(sway_->closeWindow(), 0);
  EXPECT_EQ(sway_->waitExit(5s), std::optional<int>(0));
}

TEST_F(WaylandBesideX11, TiledAllTheSameItShowsTheImageInTheTopLeftOnThePanelsGrey) {
  X11Pictures x11;
  ASSERT_NO_FATAL_FAILURE(takeX11Pictures(false, &x11));
  ASSERT_NO_FATAL_FAILURE(startGame({"for_window [title=\"ころむころむ\"] floating disable"}));
  ASSERT_TRUE(shown_) << "no window titled ころむころむ; the program said: " << errors();
  ASSERT_FALSE(sway_->floating());
  const WindowGeometry tile = sway_->windowGeometry();
  ASSERT_GT(tile.width, 329) << Describe(tile);
  ASSERT_GT(tile.height, 369) << Describe(tile);
  const Pixels shown = waylandPixels();
  ASSERT_EQ(shown.size(), static_cast<size_t>(tile.width) * tile.height);
  size_t imageDiffers = 0, notGrey = 0;
  const unsigned long grey = kPanelGrey.r << 16 | kPanelGrey.g << 8 | kPanelGrey.b;
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < tile.width; ++x) {
      const unsigned long p = shown[static_cast<size_t>(y) * tile.width + x];
      if (x < 329 && y < 369)
        imageDiffers += p != x11.title[static_cast<size_t>(y) * 329 + x];
      else
        notGrey += p != grey;
    }
  EXPECT_EQ(imageDiffers, 0u) << "of the image's 329 x 369 in the tile's top-left, " << Describe(tile);
  EXPECT_EQ(notGrey, 0u) << "of the pixels around it";
  ASSERT_EQ(sway_->closeWindow(), 0);
  EXPECT_EQ(sway_->waitExit(5s), std::optional<int>(0));
}

// SDL's Wayland driver has no framebuffer of its own: told to keep away from its texture (the
// environment's setting wins over the game's), it gives the window no surface.
TEST_F(WaylandWindow, ADriverThatGivesNoSurfaceIsSaidAndEndsTheProgramWithStatus1) {
  ASSERT_NO_FATAL_FAILURE(startGame({}, {"SDL_FRAMEBUFFER_ACCELERATION=0"}));
  EXPECT_FALSE(shown_) << "a window was shown";
  EXPECT_EQ(sway_->waitExit(5s), std::optional<int>(1));
  EXPECT_NE(errors().find("koromu: the video driver 'wayland' gives the window no surface to draw on\n"),
            std::string::npos)
      << errors();
}

}  // namespace
}  // namespace koromu
