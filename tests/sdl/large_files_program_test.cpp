// Files of 2 GiB where the game expects a few bytes cost it no memory: the program runs under an
// address-space limit far below their size. Each is sparse, its first bytes a valid file. Nor do
// a device or a pipe in a sound file's place: neither is read, and the game plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "tests/sdl/child_process.h"
#include "tests/sdl/file_text.h"
#include "tests/sdl/xvfb_session.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program's address space: room enough to play, none for a whole file of 2 GiB.
const std::vector<std::string> kLimited = {"prlimit", "--as=1073741824", "--"};
constexpr std::uintmax_t kHuge = std::uintmax_t{2} << 30;

// Continue stage 7 at zoom 2, with its check byte.
const std::string kStage7("\x07\x02\xA6", 3);

class LargeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("koromu-large-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(KOROMU_SOURCE_DIR "/Dat", dat(), fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path dat() const { return folder_ / "Dat"; }
  // `head`, then nothing up to 2 GiB.
  void writeHuge(const std::string& name, const std::string& head) const {
    std::ofstream(dat() / name, std::ios::binary) << head;
    fs::resize_file(dat() / name, kHuge);
  }
  Finished runScript(const std::string& script) const {
    std::vector<std::string> command = kLimited;
    command.insert(command.end(), {KOROMU_BINARY, "--script", "-", "--data", folder_.string(), "--seed", "1"});
    return RunToEnd(command, {}, script);
  }

  fs::path folder_;
};

TEST_F(LargeFiles, AHugeProgressFileIsJudgedByItsFirstBytes) {
  writeHuge("Mofu.dat", kStage7);
  const Finished run = runScript("tick\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"ev\":\"load\",\"State\":0,\"StateTimer\":0,\"Stage\":0,\"ContinueStage\":7,"), std::string::npos)
      << run.out.substr(0, 200) << run.err;
  EXPECT_NE(run.out.find("\"Zoom\":2,"), std::string::npos);
}

TEST_F(LargeFiles, AHugeStageListIsABrokenOneAndNothingIsSaved) {
  writeHuge("MofuStage.dat", "20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  const Finished run = runScript("key 32\nclose\n");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("stage list " + (dat() / "MofuStage.dat").string() +
                         ": the file is longer than a stage list can be (16 MiB)"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(dat() / "Mofu.dat"));
}

// The window game reads the view setting as well: both huge, it opens at the saved zoom.
TEST_F(LargeFiles, TheWindowGameStartsWithAHugeProgressFileAndViewSetting) {
  if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  writeHuge("Mofu.dat", kStage7);
  writeHuge("MofuView.dat", "symbols\n");
  XvfbSession session(kLimited.front());
  ASSERT_TRUE(session.startServer()) << "Xvfb did not start";
  std::vector<std::string> args(kLimited.begin() + 1, kLimited.end());
  args.insert(args.end(), {KOROMU_BINARY, "--data", folder_.string(), "--seed", "1"});
  const std::string errors = (folder_ / "errors.txt").string();
  ASSERT_TRUE(session.startGame(args, {"SDL_AUDIODRIVER=dummy"}, errors)) << "no window: " << FileText(errors);
  EXPECT_EQ(session.windowGeometry().width, 644) << "not the saved zoom";
  session.requestClose();
  EXPECT_EQ(session.waitExit(5s), std::optional<int>(0)) << FileText(errors);
  // Damaged by its length, the progress file is replaced at close as before; the view is left.
  EXPECT_EQ(FileText(dat() / "Mofu.dat"), kStage7);
  EXPECT_EQ(fs::file_size(dat() / "MofuView.dat"), kHuge);
}

// The title's track and the menu's effect, each a device that never ends, a pipe nobody writes
// or a file of 2 GiB: each is named once with why it cannot be played, the game plays on silent
// (the default sound for the effect), back to the title and its track again, and closes.
TEST_F(LargeFiles, ASoundFileThatIsADeviceAPipeOrTooLargeIsNamedOnceAndTheGamePlaysOn) {
  if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"too large", [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << FileText(KOROMU_SOURCE_DIR "/Dat/" + p.filename().string());
         fs::resize_file(p, kHuge);
       }, ""},
  };
  for (const Case& c : cases) {
    const fs::path track = dat() / "Mofu0.mid", effect = dat() / "Mofu0.wav";
    for (const fs::path& sound : {track, effect}) {
      fs::remove(sound);
      c.make(sound);
    }
    XvfbSession session(kLimited.front());
    ASSERT_TRUE(session.startServer()) << "Xvfb did not start";
    std::vector<std::string> args(kLimited.begin() + 1, kLimited.end());
    const std::string trace = (folder_ / "trace.jsonl").string(), errors = (folder_ / "errors.txt").string();
    args.insert(args.end(), {KOROMU_BINARY, "--data", folder_.string(), "--seed", "1", "--progress", "0,1", "--trace", trace});
    ASSERT_TRUE(session.startGame(args, {"SDL_AUDIODRIVER=dummy"}, errors)) << c.name << ": no window: " << FileText(errors);
    // The title's cursor moved (effect 0), a stage begun, and back to the title (track 0 again).
    ASSERT_EQ(session.press({"Down", "Up", "space", "Escape"}), 0) << c.name;
    const auto backOnTheTitle = [&] {
      const std::string traced = FileText(trace);
      size_t tracks = 0;
      for (size_t at = traced.find("\"bgm 0\""); at != std::string::npos; at = traced.find("\"bgm 0\"", at + 1)) ++tracks;
      return tracks == 2;
    };
    for (int waited = 0; waited < 200 && !backOnTheTitle(); ++waited) std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(backOnTheTitle()) << c.name << ": the game did not come back to the title\n" << FileText(errors);
    session.requestClose();
    EXPECT_EQ(session.waitExit(10s), std::optional<int>(0)) << c.name << ": " << FileText(errors);
    const std::string said = FileText(errors);
    const std::string tooLarge[] = {"the file is larger than 1 MiB", "the file is larger than 4 MiB"};
    const std::string because[] = {c.reason.empty() ? tooLarge[0] : c.reason, c.reason.empty() ? tooLarge[1] : c.reason};
    for (const std::string& line : {"koromu: the track " + track.string() + " cannot be played: " + because[0] +
                                        "; no music while it would play\n",
                                    "koromu: the effect " + effect.string() + " cannot be played: " + because[1] +
                                        "; the default sound plays instead\n"}) {
      const size_t at = said.find(line);
      EXPECT_NE(at, std::string::npos) << c.name << ": " << line << "not in\n" << said;
      EXPECT_EQ(said.find(line, at + 1), std::string::npos) << c.name << ": said more than once\n" << said;
    }
  }
}

}  // namespace
}  // namespace koromu
