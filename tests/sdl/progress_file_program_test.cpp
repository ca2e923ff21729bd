// The progress file as the program meets it on disk, run as a user without root so that the
// permissions of the folder and the file hold: in a scripted run and in the window under Xvfb.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/sdl/child_process.h"
#include "tests/sdl/user_without_root.h"
#include "tests/sdl/xvfb_session.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;

// A data folder DIR/Dat of the test's own, owned by the playing user.
class PlayersFolder {
 public:
  explicit PlayersFolder(const UserWithoutRoot& user)
      : path_(fs::temp_directory_path() / ("koromu-player-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(dat());
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ok_ = user.own(path_) && user.own(dat());
  }
  ~PlayersFolder() {
    std::error_code ignored;
    fs::permissions(dat(), fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  PlayersFolder(const PlayersFolder&) = delete;
  PlayersFolder& operator=(const PlayersFolder&) = delete;

  bool ok() const { return ok_; }
  const fs::path& path() const { return path_; }
  fs::path dat() const { return path_ / "Dat"; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dat() / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dat() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path path_;
  bool ok_ = false;
};

using namespace std::chrono_literals;

// Continue stage 0 at zoom 2, as the game writes it.
const std::string kSaved("\x00\x02\x5B", 3);
// Continue stage 5 at zoom 2.
const std::string kStage5("\x05\x02\x6C", 3);

// Mofu.dat holding stage 5, owned by the player but readable by nobody: what start-up cannot read.
void WriteUnreadableProgress(const PlayersFolder& folder, const UserWithoutRoot& user) {
  folder.write("Mofu.dat", kStage5);
  ASSERT_TRUE(user.own(folder.dat() / "Mofu.dat"));
  fs::permissions(folder.dat() / "Mofu.dat", fs::perms::none);
}

// The file as it was: its bytes, its owner and its mode, so it was not replaced by a new one.
void ExpectUntouched(const PlayersFolder& folder, const UserWithoutRoot& user, const std::string& why) {
  EXPECT_EQ(folder.read("Mofu.dat"), kStage5) << why;
  struct stat status {};
  ASSERT_EQ(stat((folder.dat() / "Mofu.dat").c_str(), &status), 0) << why;
  EXPECT_EQ(status.st_mode & 07777, 0u) << why;
  EXPECT_EQ(status.st_uid, user.uid) << why;
  EXPECT_FALSE(fs::exists(folder.dat() / "Mofu.dat.new")) << why;
}

std::string Said(const PlayersFolder& folder) {
  return "cannot read the progress file " + (folder.dat() / "Mofu.dat").string() + ": " + std::strerror(EACCES);
}

TEST(ProgressFileOnDisk, AReadOnlyFolderIsReportedAndTheOldFileKept) {
  const auto user = FindUserWithoutRoot();
  if (!user) GTEST_SKIP() << "no user without root to play as";
  PlayersFolder folder(*user);
  ASSERT_TRUE(folder.ok());
  folder.write("Mofu.dat", kSaved);
  ASSERT_TRUE(user->own(folder.dat() / "Mofu.dat"));
  fs::permissions(folder.dat(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                    fs::perms::others_exec);
  const Finished run = RunToEnd(
      user->command({KOROMU_BINARY, "--script", "-", "--data", folder.path().string(), "--seed", "1"}), {},
      "key 113\nclose\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find((folder.dat() / "Mofu.dat").string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(std::strerror(EACCES)), std::string::npos) << run.err;
  EXPECT_EQ(folder.read("Mofu.dat"), kSaved);
  EXPECT_FALSE(fs::exists(folder.dat() / "Mofu.dat.new"));
}

TEST(ProgressFileOnDisk, AFileThatCannotBeReadIsNamedAndLeftAsItIsWhileTheGamePlaysOn) {
  const auto user = FindUserWithoutRoot();
  if (!user) GTEST_SKIP() << "no user without root to play as";
  PlayersFolder folder(*user);
  ASSERT_TRUE(folder.ok());
  WriteUnreadableProgress(folder, *user);
  const Finished run = RunToEnd(
      user->command({KOROMU_BINARY, "--script", "-", "--data", folder.path().string(), "--seed", "1"}), {},
      "key 113\nclose\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(Said(folder)), std::string::npos) << run.err;
  // From the defaults, and F2 still zooms.
  EXPECT_NE(run.out.find("\"ev\":\"load\",\"State\":0,\"StateTimer\":0,\"Stage\":0,\"ContinueStage\":0,"), std::string::npos);
  EXPECT_NE(run.out.find("\"ev\":\"key 113\""), std::string::npos) << run.out.substr(0, 200);
  EXPECT_NE(run.out.find("\"Zoom\":2,"), std::string::npos) << "F2 did not zoom";
  ExpectUntouched(folder, *user, "after F2 and the close");
}

// The window game also writes at each change; none may replace a file it could not read.
TEST(ProgressFileOnDisk, TheWindowGameNeverReplacesAFileItCouldNotRead) {
  if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  const auto user = FindUserWithoutRoot();
  if (!user) GTEST_SKIP() << "no user without root to play as";
  PlayersFolder folder(*user);
  ASSERT_TRUE(folder.ok());
  fs::copy_file(KOROMU_SOURCE_DIR "/Dat/MofuStage.dat", folder.dat() / "MofuStage.dat");
  WriteUnreadableProgress(folder, *user);
  std::vector<std::string> command = user->command({KOROMU_BINARY, "--data", folder.path().string(), "--seed", "1"});
  XvfbSession session(command.front());
  command.erase(command.begin());
  ASSERT_TRUE(session.startServer()) << "Xvfb did not start";
  const std::string errors = (folder.path() / "errors.txt").string();
  ASSERT_TRUE(session.startGame(command, {"SDL_AUDIODRIVER=dummy"}, errors)) << "no window named ころむころむ";
  EXPECT_EQ(session.windowGeometry().width, 329) << "not the default zoom";
  ASSERT_EQ(session.press({"F2", "space"}), 0);  // a zoom and stage 1, each a change
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(session.windowGeometry().width, 644) << "F2 did not zoom";
  session.requestClose();
  EXPECT_EQ(session.waitExit(5s), std::optional<int>(0));
  std::ifstream in(errors);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(Said(folder)), std::string::npos) << text;
  ExpectUntouched(folder, *user, "after F2, a stage and the close");
}

}  // namespace
}  // namespace koromu
