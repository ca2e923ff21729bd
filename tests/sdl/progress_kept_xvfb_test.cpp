// The window game under Xvfb keeps its progress on every way it can end but a hard kill: the
// file follows each change while the game runs, so a SIGKILL right after one loses nothing, and
// an X server that goes away mid-game still gets the close's write before the program ends.
// Given or replayed progress is never written.
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl/file_text.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// Continue stage and zoom as the file holds them, with the check byte.
std::string Saved(unsigned char stage, char zoom) {
  return std::string{static_cast<char>(stage), zoom, static_cast<char>(stage * 157 + 91)};
}

// Stages with nothing to clear but garbage, of which there is none: the first landing clears each.
constexpr const char* kQuickStages = "10,4,4,1,6,0,0\n10,4,4,1,6,0,0\n10,4,4,1,6,0,0\n0,0,0,0,0,0,0\n";

class ProgressKeptXvfb : public XvfbFixture {
 protected:
  void SetUp() override {
    XvfbFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::ofstream(folder_ / "Dat" / "MofuStage.dat", std::ios::binary) << kQuickStages;
  }

  // The game on this folder, with a fixed seed unless it replays.
  bool start(XvfbSession& session, std::vector<std::string> args) {
    if (args.empty() || args.front() != "--replay") args.insert(args.end(), {"--seed", "1"});
    args.insert(args.end(), {"--data", folder_.string()});
    return session.startGame(args, {"SDL_AUDIODRIVER=dummy"}, errorFile());
  }

  // Waits until the progress file holds `bytes`; what it holds at the end.
  std::string awaitProgress(const std::string& bytes, std::chrono::milliseconds timeout) {
    session_.waitUntil([&] { return FileText(progress()) == bytes; }, timeout);
    return FileText(progress());
  }

  std::filesystem::path progress() const { return folder_ / "Dat" / "Mofu.dat"; }
  std::string errorFile() const { return (folder_ / "errors.txt").string(); }
  std::string errors() const { return FileText(errorFile()); }
};

TEST_F(ProgressKeptXvfb, EachStageReachedOrClearedAndEachZoomIsInTheFileBeforeAnyClose) {
  ASSERT_TRUE(start(session_, {})) << "no window named ころむころむ";
  ASSERT_EQ(session_.press({"space"}), 0);  // a new game: stage 1 reached
  EXPECT_EQ(awaitProgress(Saved(1, 1), 1s), Saved(1, 1)) << "stage 1 reached";
  EXPECT_EQ(awaitProgress(Saved(2, 1), 10s), Saved(2, 1)) << "stage 1 cleared";
  session_.sendSignal(SIGKILL);
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(128 + SIGKILL));
  EXPECT_EQ(FileText(progress()), Saved(2, 1)) << errors();

  // The next start takes it up; a zoom is kept as soon as it is chosen.
  ASSERT_TRUE(start(session_, {})) << "no window named ころむころむ";
  EXPECT_EQ(session_.windowGeometry().width, 329);
  ASSERT_EQ(session_.press({"F2"}), 0);
  EXPECT_EQ(awaitProgress(Saved(2, 2), 3s), Saved(2, 2)) << "the zoom";
  session_.sendSignal(SIGKILL);
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(128 + SIGKILL));
  EXPECT_EQ(FileText(progress()), Saved(2, 2)) << errors();
  EXPECT_FALSE(std::filesystem::exists(progress().string() + ".new"));
}

TEST_F(ProgressKeptXvfb, GivenOrReplayedProgressIsNeverWritten) {
  // A recording of a zoom and a new game whose first stage is cleared.
  const std::filesystem::path recording = folder_ / "game.rec";
  std::ofstream(recording) << "# koromu recording\n# seed 1\n# progress 0 1\n# stages unknown\nkey 113\nkey 32\ntick 150\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> keys;
  } cases[] = {
      {"given", {"--progress", "0,1"}, {"F2", "space"}},
      {"replayed", {"--replay", recording.string()}, {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(start(session_, c.args)) << c.name;
    if (!c.keys.empty()) {
      ASSERT_EQ(session_.press(c.keys), 0) << c.name;
    }
    std::this_thread::sleep_for(4s);  // the zoom, the stage and its clear
    EXPECT_EQ(session_.windowGeometry().width, 644) << c.name << ": the game did not zoom";
    session_.requestClose();
    EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0)) << c.name << ": " << errors();
    EXPECT_FALSE(std::filesystem::exists(progress())) << c.name << ": " << FileText(progress()).size() << " bytes";
  }
}

// The X server ends mid-game: Xlib ends the program with status 1 from inside SDL, and the
// progress is written first, as a close would have written it.
TEST_F(ProgressKeptXvfb, LosingTheDisplayWritesTheProgressBeforeTheProgramEnds) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> keys;
    std::string saved;  // "" for none
  } cases[] = {
      {"a stage reached", {}, {"F2", "space"}, Saved(1, 2)},
      // Nothing changed since the start, so only the exit can have written the file.
      {"at the title of a first start", {}, {}, Saved(0, 1)},
      {"given progress", {"--progress", "3,2"}, {"space"}, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(progress());
    XvfbSession session(KOROMU_BINARY);
    ASSERT_TRUE(session.startServer()) << c.name;
    ASSERT_TRUE(start(session, c.args)) << c.name;
    if (!c.keys.empty()) {
      ASSERT_EQ(session.press(c.keys), 0) << c.name;
    }
    std::this_thread::sleep_for(500ms);  // into the stage's introduction
    session.endServer();
    EXPECT_EQ(session.waitExit(5s), std::optional<int>(1)) << c.name << ": " << errors();
    EXPECT_EQ(FileText(progress()), c.saved) << c.name << ": " << errors();
    const std::string said = "saving the progress to " + progress().string();
    EXPECT_EQ(errors().find(said) != std::string::npos, !c.saved.empty()) << c.name << ": " << errors();
  }
}

}  // namespace
}  // namespace koromu
