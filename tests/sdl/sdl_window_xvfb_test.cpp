// The built program in a real X server (Xvfb): its window's name and size, and the two ways of
// closing it, each ending the program with status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "tests/sdl/command_output.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

class SdlWindowXvfb : public XvfbFixture {
 protected:
  bool startGame(const std::string& progress) {
    return session_.startGame({"--data", folder_.string(), "--progress", progress, "--seed", "1"},
                              {"SDL_AUDIODRIVER=dummy"});
  }

  void expectDrawingArea(int width, int height, int x, int y) {
    const WindowGeometry g = session_.windowGeometry();
    EXPECT_EQ(g.width, width);
    EXPECT_EQ(g.height, height);
    EXPECT_EQ(g.x, x);
    EXPECT_EQ(g.y, y);
  }
};

TEST_F(SdlWindowXvfb, WindowIsLaidOutF2DoublesItAndEscOnTheTitleEndsTheProgram) {
  ASSERT_TRUE(startGame("0,1")) << "no window named ころむころむ";
  // Centred as a window with the classic frame would be: outside 335 x 400.
  expectDrawingArea(329, 369, (1024 - 335) / 2 + 3, (768 - 400) / 2 + 28);
  // F2 doubles the playfield; the window grows and is centred again.
  ASSERT_EQ(session_.press({"F2"}), 0);
  const auto end = std::chrono::steady_clock::now() + 3s;
  while (session_.windowGeometry().width != 644 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(50ms);
  expectDrawingArea(644, 629, (1024 - 650) / 2 + 3, (768 - 660) / 2 + 28);
  ASSERT_EQ(session_.press({"Escape"}), 0);
  EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0));
}

TEST_F(SdlWindowXvfb, TheWindowManagersCloseEndsTheProgramAtZoom2) {
  ASSERT_TRUE(startGame("0,2")) << "no window named ころむころむ";
  const WindowGeometry g = session_.windowGeometry();
  EXPECT_EQ(g.width, 644);
  EXPECT_EQ(g.height, 629);
  session_.requestClose();
  EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0));
}

TEST_F(SdlWindowXvfb, ABrokenStageListIsShownInAMessageBoxAndEndsTheProgramSavingNothing) {
  const std::filesystem::path list = folder_ / "Dat" / "MofuStage.dat", errors = folder_ / "errors.txt";
  std::ofstream(list) << "20,4,x,20,6,0,0\n";
  std::filesystem::remove(folder_ / "Dat" / "Mofu.dat");
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,2", "--seed", "1"},
                                 {"SDL_AUDIODRIVER=dummy"}, errors.string()))
      << "no window named ころむころむ";
  ASSERT_EQ(session_.press({"space"}), 0);  // a new game reads stage 1
  ASSERT_TRUE(session_.awaitOtherWindow(5s)) << "no message box";
  EXPECT_EQ(session_.waitExit(500ms), std::nullopt) << "the program ended before the message was read";
  ASSERT_EQ(session_.press({"Return"}), 0);
  EXPECT_EQ(session_.waitExit(5s), std::optional<int>(1));

  std::ifstream in(errors);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("stage list " + list.string() + ": record 1 (line 1), field 3 LinkCount: 'x' is not a whole number"),
            std::string::npos)
      << text;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Dat" / "Mofu.dat")) << "the progress was saved";
}

TEST(SdlWindowNoDisplay, SaysSoAndExitsNonZero) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
                              std::string(KOROMU_BINARY) + " --progress 0,1 2>&1";
  int status = 0;
  const std::string text = CommandOutput(command, &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << text;
  EXPECT_NE(text.find("no display for the window"), std::string::npos) << text;
}

}  // namespace
}  // namespace koromu
