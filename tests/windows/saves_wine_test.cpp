// The Windows game's saves under Wine: two copies on one folder, each in a Wine prefix and X server
// of its own, keep each other's saves; a save writes no file but its own; a read-only file is left
// alone and said once; a save that failed on a full disk is made once there is room.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl/full_disk.h"
#include "tests/windows/wine.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

unsigned char StageIn(const std::string& bytes) { return bytes.size() == 3 ? static_cast<unsigned char>(bytes[0]) : 0; }

// The unpacked game's files are links to the build's: one the test changes is made anew.
void WriteAnew(const fs::path& file, const std::string& bytes) {
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << bytes;
}

class WineSaves : public WineWindow {
 protected:
  void SetUp() override {
    WineWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteAnew(datFolder() / "MofuStage.dat", QuickStages(10));
  }
};

// One copy waits on its title while another, the computer playing, clears four stages: the first
// one's zoom and its close keep those stages, and the other's next stage keeps that zoom.
TEST_F(WineSaves, TwoCopiesOnOneFolderKeepWhatEachOtherSaved) {
  WinePrefix otherPrefix(folder_.path / "other-prefix");
  ASSERT_TRUE(otherPrefix.ready());
  XvfbSession other((game_ / "koromu.exe").string());
  ASSERT_TRUE(other.startServer()) << "the second Xvfb did not start";
  ASSERT_TRUE(start({"--seed", "1"})) << errors();
  const std::string playing = (folder_.path / "playing.txt").string();
  ASSERT_TRUE(other.startGame({"--seed", "1", "--autoplay"}, otherPrefix.environment(), playing, otherPrefix.wrapper(),
                              kWineStart))
      << FileText(playing);
  // Space starts each stage and skips its introduction.
  const auto reach = [&](unsigned char stage, std::chrono::seconds timeout) {
    for (const auto end = std::chrono::steady_clock::now() + timeout;
         StageIn(FileText(progress())) < stage && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(300ms))
      if (other.press({"space"}) != 0) return;
  };
  reach(5, 120s);
  const unsigned char reached = StageIn(FileText(progress()));
  ASSERT_GE(reached, 5) << "the computer did not clear four stages: " << FileText(playing);

  ASSERT_EQ(session_.press({"F2"}), 0);
  session_.waitUntil([&] { return FileText(progress()).size() == 3 && FileText(progress())[1] == 2; }, 10s);
  std::string saved = FileText(progress());
  EXPECT_EQ(saved.size() == 3 ? saved[1] : 0, 2) << "the zoom was not saved: " << errors();
  EXPECT_GE(StageIn(saved), reached) << "the zoom undid the stages the other copy cleared";
  ASSERT_EQ(session_.press({"Escape"}), 0);
  ASSERT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  saved = FileText(progress());
  EXPECT_GE(StageIn(saved), reached) << "the close undid the stages the other copy cleared";
  EXPECT_EQ(saved.size() == 3 ? saved[1] : 0, 2);

  const unsigned char before = StageIn(saved);
  reach(before + 1, 60s);
  saved = FileText(progress());
  ASSERT_GT(StageIn(saved), before) << "the computer cleared no further stage: " << FileText(playing);
  EXPECT_EQ(saved[1], 2) << "the other copy's stage undid the zoom";
  other.sendSignal(SIGKILL);
  EXPECT_EQ(Count(errors() + FileText(playing), "cannot"), 0) << errors() << FileText(playing);
  EXPECT_EQ(NewFilesIn(datFolder()), 0);
  EXPECT_FALSE(fs::exists(datFolder() / "koromu.lock")) << "the lock was left behind";
}

// A save makes a new file under a name of its own: another save's, still being written, or a link
// planted where one would be, is left as it was.
TEST_F(WineSaves, ASaveWritesNoFileButItsOwn) {
  const fs::path planted = datFolder() / "Mofu.dat.new", victim = folder_.path / "victim.txt";
  std::ofstream(victim) << "not the game's";
  const struct {
    const char* name;
    std::function<void()> plant;
    std::function<void()> check;
  } cases[] = {
      {"another save's new file", [&] { std::ofstream(planted) << "half written"; },
       [&] {
         EXPECT_EQ(FileText(planted), "half written");
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(planted)));
       }},
      {"a link planted in the place of one", [&] { fs::create_symlink(victim, planted); },
       [&] {
         EXPECT_EQ(FileText(victim), "not the game's");
         EXPECT_TRUE(fs::is_symlink(planted));
       }},
  };
  for (const auto& c : cases) {
    fs::remove(progress());
    c.plant();
    const int held = open(planted.c_str(), O_RDONLY);  // as a copy that is writing it holds it
    ASSERT_TRUE(start({"--seed", "1"})) << c.name << ": " << errors();
    ASSERT_EQ(session_.press({"F2"}), 0) << c.name;
    EXPECT_EQ(awaitBytes(progress(), Saved(0, 2)), Saved(0, 2)) << c.name << ": " << errors();
    session_.requestClose();
    EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << c.name << ": " << errors();
    close(held);
    EXPECT_EQ(FileText(progress()), Saved(0, 2)) << c.name;
    c.check();
    EXPECT_EQ(Count(errors(), "cannot"), 0) << c.name << ": " << errors();
    fs::remove(planted);
  }
}

// A file the player made read-only stays as it is: the first save that would change it says so,
// the game plays on, and no later save tries again.
TEST_F(WineSaves, AReadOnlyFileIsLeftAloneAndSaidOnce) {
  const struct {
    const char* what;
    fs::path file;
    std::string bytes;
    const char* key;
  } cases[] = {
      {"the progress", progress(), Saved(3, 1), "F2"},
      {"the view setting", datFolder() / "MofuView.dat", "plain\n", "F4"},
  };
  for (const auto& c : cases) {
    WriteAnew(c.file, c.bytes);
    fs::permissions(c.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(start({"--seed", "1"})) << c.what << ": " << errors();
    const std::string said = "koromu: cannot save " + std::string(c.what) + " to ";
    for (int press = 0; press < 3; ++press) {
      ASSERT_EQ(session_.press({c.key}), 0) << c.what;
      session_.waitUntil([&] { return Count(errors(), said) > 0; }, 5s);
    }
    std::this_thread::sleep_for(2500ms);  // past the time a failed save would be tried again
    ASSERT_EQ(session_.press({"Escape"}), 0);
    EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << c.what << ": " << errors();
    EXPECT_EQ(FileText(c.file), c.bytes) << c.what;
    EXPECT_EQ(Count(errors(), said), 1) << c.what << ": " << errors();
    EXPECT_NE(errors().find("it is read-only); leaving it as it is, and playing on without saving " + std::string(c.what)),
              std::string::npos)
        << errors();
    EXPECT_EQ(NewFilesIn(datFolder()), 0) << c.what;
    fs::permissions(c.file, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(errorFile());
  }
}

// The zoom cannot be saved on a full disk: that is said once, and the game plays on. Once there is
// room again the save goes through on its own, with no further change, and that is said too, so
// ending the program at once then loses nothing.
TEST_F(WineSaves, ASaveThatFailedOnAFullDiskIsMadeOnceThereIsRoom) {
  const FullDisk disk(folder_.path / "small");
  if (!disk.why().empty()) GTEST_SKIP() << disk.why();
  const fs::path dat = folder_.path / "small" / "Dat", kept = dat / "Mofu.dat";
  fs::create_directories(dat);
  std::ofstream(dat / "MofuStage.dat") << QuickStages(3);
  ASSERT_TRUE(start({"--seed", "1", "--data", WindowsPath(folder_.path / "small")})) << errors();
  ASSERT_TRUE(disk.fill());
  ASSERT_EQ(session_.press({"F2"}), 0);
  const std::string failed = "koromu: cannot save the progress to ";
  session_.waitUntil([&] { return errors().find(failed) != std::string::npos; }, 5s);
  std::this_thread::sleep_for(2500ms);  // a try again, which fails too
  EXPECT_EQ(session_.windowGeometry().width, 644) << "the game did not play on";
  EXPECT_EQ(Count(errors(), failed), 1) << "not said once: " << errors();

  disk.makeRoom();
  session_.waitUntil([&] { return FileText(kept) == Saved(0, 2); }, 10s);
  session_.sendSignal(SIGKILL);
  ASSERT_EQ(session_.waitExit(20s), std::optional<int>(128 + SIGKILL));
  EXPECT_EQ(FileText(kept), Saved(0, 2)) << errors();
  EXPECT_EQ(Count(errors(), "cannot"), 1) << errors();
  EXPECT_EQ(Count(errors(), "koromu: the progress is saved to "), 1) << errors();
  EXPECT_EQ(NewFilesIn(dat), 0) << "a new file of a failed save was left";
}

}  // namespace
}  // namespace koromu
