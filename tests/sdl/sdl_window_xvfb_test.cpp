// The built program in a real X server (Xvfb): its window's name and size, and the ways of
// closing it, each ending the program with status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdl/command_output.h"
#include "tests/sdl/file_text.h"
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

  void awaitDrawingAreaWidth(int width) {
    session_.waitUntil([&] { return session_.windowGeometry().width == width; }, 3s);
  }

  std::filesystem::path progressFile() const { return folder_ / "Dat" / "Mofu.dat"; }

  // A new game reads stage 1 from a broken stage list: the program shows why in a message box.
  bool openTheStageListMessage() {
    std::ofstream(folder_ / "Dat" / "MofuStage.dat") << "20,4,x,20,6,0,0\n";
    std::filesystem::remove(progressFile());
    errors_ = (folder_ / "errors.txt").string();
    return session_.startGame({"--data", folder_.string(), "--progress", "0,2", "--seed", "1"}, {"SDL_AUDIODRIVER=dummy"},
                              errors_) &&
           session_.press({"space"}) == 0 && session_.awaitOtherWindow(5s);
  }

  void expectDrawingArea(int width, int height, int x, int y) {
    const WindowGeometry g = session_.windowGeometry();
    EXPECT_EQ(g.width, width);
    EXPECT_EQ(g.height, height);
    EXPECT_EQ(g.x, x);
    EXPECT_EQ(g.y, y);
  }

  std::string errors_;  // the program's standard error while the message is shown
};

TEST_F(SdlWindowXvfb, WindowIsLaidOutF2DoublesItAndEscOnTheTitleEndsTheProgram) {
  ASSERT_TRUE(startGame("0,1")) << "no window named ころむころむ";
  // Centred as a window with the classic frame would be: outside 335 x 400.
  expectDrawingArea(329, 369, (1024 - 335) / 2 + 3, (768 - 400) / 2 + 28);
  // F2 doubles the playfield; the window grows and is centred again.
  ASSERT_EQ(session_.press({"F2"}), 0);
  awaitDrawingAreaWidth(644);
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
  ASSERT_TRUE(openTheStageListMessage()) << "no message box";
  EXPECT_EQ(session_.waitExit(500ms), std::nullopt) << "the program ended before the message was read";
  ASSERT_EQ(session_.press({"Return"}), 0);
  EXPECT_EQ(session_.waitExit(5s), std::optional<int>(1));

  std::ifstream in(errors_);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("stage list " + (folder_ / "Dat" / "MofuStage.dat").string() +
                      ": record 1 (line 1), field 3 LinkCount: 'x' is not a whole number"),
            std::string::npos)
      << text;
  EXPECT_FALSE(std::filesystem::exists(progressFile())) << "the progress was saved";
}

TEST_F(SdlWindowXvfb, TermInterruptAndHangUpEndTheProgramWithStatus1WhileTheMessageIsShown) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_TRUE(openTheStageListMessage()) << "no message box, signal " << signal;
    session_.sendSignal(signal);
    EXPECT_EQ(session_.waitExit(3s), std::optional<int>(1)) << "signal " << signal;
    EXPECT_TRUE(session_.awaitNoWindow(3s)) << "the message box outlived the program, signal " << signal;
    EXPECT_FALSE(std::filesystem::exists(progressFile())) << "the progress was saved, signal " << signal;
  }
}

// Nothing changed since the start, so the file, new, can only have been written by the close.
TEST_F(SdlWindowXvfb, TermInterruptAndHangUpEndTheGameAsClosingDoesWritingTheProgress) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    std::filesystem::remove(progressFile());
    ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--seed", "1"}, {"SDL_AUDIODRIVER=dummy"}))
        << "no window named ころむころむ, signal " << signal;
    session_.sendSignal(signal);
    EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0)) << "signal " << signal;
    std::ifstream in(progressFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("\x00\x01\x5B", 3)) << "continue stage 0 at zoom 1, signal " << signal;
  }
}

// Started with hang-ups ignored (nohup), the game outlives the terminal it was started from.
TEST_F(SdlWindowXvfb, AnIgnoredHangUpLeavesTheGameRunning) {
  XvfbSession session("nohup");
  ASSERT_TRUE(session.startServer()) << "Xvfb did not start";
  ASSERT_TRUE(session.startGame({KOROMU_BINARY, "--data", folder_.string(), "--progress", "0,1"}, {"SDL_AUDIODRIVER=dummy"}))
      << "no window named ころむころむ";
  session.sendSignal(SIGHUP);
  EXPECT_EQ(session.waitExit(1s), std::nullopt) << "the hang-up ended the game";
  session.requestClose();
  EXPECT_EQ(session.waitExit(5s), std::optional<int>(0));
}

// A client destroying the window (xdotool windowclose) closes the game as the window manager's close
// does: status 0, the progress saved, no X error said. On the title untouched, in a game, where it
// draws into the window, and with the window unmapped first, which the game hears nothing more
// of than that it is gone.
class SdlWindowDestroyedXvfb : public XvfbWindowManagerFixture {};

TEST_P(SdlWindowDestroyedXvfb, AWindowDestroyedByAnotherClientIsAClose) {
  const std::filesystem::path progress = folder_ / "Dat" / "Mofu.dat";
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool unmappedFirst;
    std::string saved;  // the progress file's first bytes
  };
  // Untouched, nothing changed since the start: the file, new, can only have been written by the close.
  const std::string untouched("\x00\x01\x5B", 3);
  for (const Case& c : {Case{"title", {}, false, untouched}, Case{"game", {"space", "space", "Left"}, false, "\x01\x01"},
                        Case{"unmapped", {}, true, untouched}}) {
    std::filesystem::remove(progress);
    const std::string errors = (folder_ / "errors.txt").string();
    ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--seed", "1"}, {"SDL_AUDIODRIVER=dummy"}, errors))
        << c.name << ": " << FileText(errors);
    const std::string window = std::to_string(session_.window());
    if (!c.keys.empty()) {
      ASSERT_EQ(session_.press(c.keys), 0) << c.name;
    }
    if (c.unmappedFirst) {
      ASSERT_EQ(session_.xdotool({"windowunmap", "--sync", window, "sleep", "0.5"}), 0) << c.name;
    }
    ASSERT_EQ(session_.xdotool({"windowclose", window}), 0) << c.name;
    EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0)) << c.name;
    const std::string said = FileText(errors);
    EXPECT_EQ(said.find("X Error"), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.find("ending before its window closed"), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(FileText(progress).substr(0, c.saved.size()), c.saved) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SdlWindowDestroyedXvfb, ::testing::Values(false, true),
                         SdlWindowDestroyedXvfb::Name);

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
