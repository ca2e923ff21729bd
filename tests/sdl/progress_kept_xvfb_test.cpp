// The window game under Xvfb keeps its progress on every way it can end but a hard kill: the
// file follows each change while the game runs, so a SIGKILL right after one loses nothing, and
// an X server that goes away mid-game still gets the close's write before the program ends.
// Given or replayed progress is never written. Two copies on one folder keep each other's saves;
// a save writes no file but its own; one that failed on a full disk is made once there is room.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl/file_text.h"
#include "tests/sdl/full_disk.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// Continue stage and zoom as the file holds them, with the check byte.
std::string Saved(unsigned char stage, char zoom) {
  return std::string{static_cast<char>(stage), zoom, static_cast<char>(stage * 157 + 91)};
}

class ProgressKeptXvfb : public XvfbFixture {
 protected:
  void SetUp() override {
    XvfbFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::ofstream(folder_ / "Dat" / "MofuStage.dat", std::ios::binary) << QuickStages(10);
    data_ = folder_;
  }

  // The game on this folder (or another), with a fixed seed unless it replays; its standard error
  // goes to errorFile().
  bool start(XvfbSession& session, std::vector<std::string> args, const std::string& errors = "") {
    if (args.empty() || args.front() != "--replay") args.insert(args.end(), {"--seed", "1"});
    args.insert(args.end(), {"--data", data_.string()});
    return session.startGame(args, {"SDL_AUDIODRIVER=dummy"}, errors.empty() ? errorFile() : errors);
  }

  // Waits until the progress file holds what `wanted` takes; what it holds at the end.
  std::string awaitProgressThat(const std::function<bool(const std::string&)>& wanted,
                                std::chrono::milliseconds timeout) {
    session_.waitUntil([&] { return wanted(FileText(progress())); }, timeout);
    return FileText(progress());
  }
  std::string awaitProgress(const std::string& bytes, std::chrono::milliseconds timeout) {
    return awaitProgressThat([&bytes](const std::string& now) { return now == bytes; }, timeout);
  }

  std::filesystem::path dat() const { return data_ / "Dat"; }
  std::filesystem::path progress() const { return dat() / "Mofu.dat"; }
  std::string errorFile() const { return (folder_ / "errors.txt").string(); }
  std::string errors() const { return FileText(errorFile()); }

  std::filesystem::path data_;  // given to the game as --data: folder_ unless a test moves it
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
  EXPECT_EQ(NewFilesIn(dat()), 0);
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

// One copy waits on its title while another, the computer playing, clears seven stages: the first
// one's zoom and its close keep those stages, and the other's next stage keeps that zoom.
TEST_F(ProgressKeptXvfb, TwoCopiesOnOneFolderKeepWhatEachOtherSaved) {
  XvfbSession other(KOROMU_BINARY);
  ASSERT_TRUE(other.startServer()) << "the second Xvfb did not start";
  ASSERT_TRUE(start(session_, {})) << "no window named ころむころむ";
  const std::string playing = (folder_ / "playing.txt").string();
  ASSERT_TRUE(start(other, {"--autoplay"}, playing)) << "no window named ころむころむ";
  const auto stage = [](const std::string& bytes) { return bytes.size() == 3 ? static_cast<unsigned char>(bytes[0]) : 0; };
  // Space starts each stage and skips its introduction.
  const auto end = std::chrono::steady_clock::now() + 90s;
  while (stage(FileText(progress())) < 8 && std::chrono::steady_clock::now() < end) {
    ASSERT_EQ(other.press({"space"}), 0);
    std::this_thread::sleep_for(300ms);
  }
  const int reached = stage(FileText(progress()));
  ASSERT_GE(reached, 8) << "the computer did not clear seven stages: " << FileText(playing);

  ASSERT_EQ(session_.press({"F2"}), 0);
  std::string saved = awaitProgressThat([](const std::string& now) { return now.size() == 3 && now[1] == 2; }, 5s);
  EXPECT_EQ(saved.size() == 3 ? saved[1] : 0, 2) << "the zoom was not saved: " << errors();
  EXPECT_GE(stage(saved), reached) << "the zoom undid the stages the other copy cleared";
  ASSERT_EQ(session_.press({"Escape"}), 0);
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0)) << errors();
  saved = FileText(progress());
  EXPECT_GE(stage(saved), reached) << "the close undid the stages the other copy cleared";
  EXPECT_EQ(saved.size() == 3 ? saved[1] : 0, 2);

  const int before = stage(saved);
  const auto later = std::chrono::steady_clock::now() + 30s;
  while (stage(FileText(progress())) <= before && std::chrono::steady_clock::now() < later) {
    ASSERT_EQ(other.press({"space"}), 0);
    std::this_thread::sleep_for(300ms);
  }
  saved = FileText(progress());
  ASSERT_GT(stage(saved), before) << "the computer cleared no further stage: " << FileText(playing);
  EXPECT_EQ(saved[1], 2) << "the other copy's stage undid the zoom";
  other.sendSignal(SIGKILL);
  EXPECT_EQ(Count(errors() + FileText(playing), "cannot"), 0) << errors() << FileText(playing);
}

// A save makes a new file under a name of its own: one another save is still writing, or a link
// planted where the game's would be, is left as it was.
TEST_F(ProgressKeptXvfb, ASaveWritesNoFileButItsOwn) {
  const std::filesystem::path planted = dat() / "Mofu.dat.new", victim = folder_ / "victim.txt";
  const struct {
    const char* name;
    std::function<void()> plant;
    std::function<void()> check;
  } cases[] = {
      {"another save's new file",
       [&] { std::ofstream(planted) << "half written"; },
       [&] {
         EXPECT_EQ(FileText(planted), "half written");
         EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(planted)));
       }},
      {"a link planted in the game's place",
       [&] {
         std::ofstream(victim) << "not the game's";
         std::filesystem::create_symlink(victim, planted);
       },
       [&] {
         EXPECT_EQ(FileText(victim), "not the game's");
         EXPECT_TRUE(std::filesystem::is_symlink(planted));
       }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(progress());
    c.plant();
    // Held open, as a copy that is writing it holds it.
    const int held = open(planted.c_str(), O_RDONLY);
    ASSERT_TRUE(start(session_, {})) << c.name;
    ASSERT_EQ(session_.press({"F2"}), 0) << c.name;
    EXPECT_EQ(awaitProgress(Saved(0, 2), 3s), Saved(0, 2)) << c.name << ": " << errors();
    session_.requestClose();
    EXPECT_EQ(session_.waitExit(5s), std::optional<int>(0)) << c.name << ": " << errors();
    close(held);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(progress()))) << c.name;
    EXPECT_EQ(FileText(progress()), Saved(0, 2)) << c.name;
    c.check();
    EXPECT_EQ(Count(errors(), "cannot"), 0) << c.name << ": " << errors();
    std::filesystem::remove(planted);
  }
}

// The zoom cannot be saved on a full disk: that is said once, and the game plays on. Once there is
// room again the save goes through on its own, with no further change, and that is said too, so a
// SIGKILL then loses nothing.
TEST_F(ProgressKeptXvfb, ASaveThatFailedOnAFullDiskIsMadeOnceThereIsRoom) {
  const FullDisk disk(folder_ / "small");
  if (!disk.why().empty()) GTEST_SKIP() << disk.why();
  data_ = folder_ / "small";
  std::filesystem::copy(folder_ / "Dat", dat(), std::filesystem::copy_options::recursive);
  ASSERT_TRUE(start(session_, {})) << "no window named ころむころむ";
  ASSERT_TRUE(disk.fill());
  ASSERT_EQ(session_.press({"F2"}), 0);
  const std::string failed = "koromu: cannot save the progress to " + progress().string() + ": " + std::strerror(ENOSPC) + "\n";
  session_.waitUntil([&] { return errors().find(failed) != std::string::npos; }, 5s);
  std::this_thread::sleep_for(2500ms);  // a try again, which fails too
  EXPECT_EQ(session_.windowGeometry().width, 644) << "the game did not play on";
  EXPECT_EQ(Count(errors(), "cannot"), 1) << "not said once: " << errors();
  EXPECT_EQ(Count(errors(), failed), 1) << errors();

  disk.makeRoom();
  EXPECT_EQ(awaitProgress(Saved(0, 2), 10s), Saved(0, 2)) << errors();
  session_.sendSignal(SIGKILL);
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(128 + SIGKILL));
  EXPECT_EQ(FileText(progress()), Saved(0, 2));
  EXPECT_EQ(Count(errors(), "cannot"), 1) << errors();
  EXPECT_EQ(Count(errors(), failed + "koromu: the progress is saved to " + progress().string() + " again\n"), 1)
      << errors();
  EXPECT_EQ(NewFilesIn(dat()), 0) << "a new file of a failed save was left";
}

}  // namespace
}  // namespace koromu
