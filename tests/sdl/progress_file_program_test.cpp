// The progress file as the program meets it on disk, run as a user without root so that the
// permissions of the folder and the file hold: in a scripted run and in the window under Xvfb.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "tests/sdl/child_process.h"
#include "tests/sdl/file_text.h"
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
  EXPECT_EQ(NewFilesIn(folder.dat()), 0) << why;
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
  EXPECT_EQ(NewFilesIn(folder.dat()), 0);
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

// The window game under Xvfb, played by the user without root on a folder of theirs that holds
// the shipped stage list; skipped where Xvfb or such a user is missing.
class PlayersWindowGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    user_ = FindUserWithoutRoot();
    if (!user_) GTEST_SKIP() << "no user without root to play as";
    folder_.emplace(*user_);
    ASSERT_TRUE(folder_->ok());
    fs::copy_file(KOROMU_SOURCE_DIR "/Dat/MofuStage.dat", folder_->dat() / "MofuStage.dat");
    command_ = user_->command({KOROMU_BINARY, "--data", folder_->path().string(), "--seed", "1"});
    session_.emplace(command_.front());
    command_.erase(command_.begin());
    ASSERT_TRUE(session_->startServer()) << "Xvfb did not start";
  }

  // Starts the game at the zoom given, zooms with F2 and starts stage 1, each a save, and closes
  // it; what it said on standard error.
  std::string zoomAndStartAStage(int zoom, const std::string& what) {
    const std::string errors = (folder_->path() / "errors.txt").string();
    EXPECT_TRUE(session_->startGame(command_, {"SDL_AUDIODRIVER=dummy"}, errors)) << what << ": no window";
    EXPECT_EQ(session_->windowGeometry().width, zoom == 2 ? 644 : 329) << what << ": not the zoom the file holds";
    EXPECT_EQ(session_->press({"F2", "space"}), 0) << what;
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(session_->windowGeometry().width, zoom == 2 ? 329 : 644) << what << ": F2 did not zoom";
    session_->requestClose();
    EXPECT_EQ(session_->waitExit(5s), std::optional<int>(0)) << what;
    return FileText(errors);
  }

  std::optional<UserWithoutRoot> user_;
  std::optional<PlayersFolder> folder_;
  std::vector<std::string> command_;
  std::optional<XvfbSession> session_;
};

// The window game also writes at each change; none may replace a file it could not read.
TEST_F(PlayersWindowGame, NeverReplacesAFileItCouldNotRead) {
  WriteUnreadableProgress(*folder_, *user_);
  const std::string said = zoomAndStartAStage(1, "an unreadable file");
  EXPECT_NE(said.find(Said(*folder_)), std::string::npos) << said;
  ExpectUntouched(*folder_, *user_, "after F2, a stage and the close");
}

// Continue stage 1 at zoom 1, as the game writes it.
const std::string kStage1("\x01\x01\xF8", 3);

// A progress file that is a link (into a synced folder, say), or one the player made read-only:
// the window game follows a link only to a regular file of the player's own, replaces that in
// its own folder with its mode kept, and leaves anything else as it is, saying so once however
// often it would have saved, while the game plays on.
TEST_F(PlayersWindowGame, FollowsALinkOnlyToThePlayersOwnFileAndLeavesReadOnlyFilesAlone) {
  const fs::path progress = folder_->dat() / "Mofu.dat", synced = folder_->path() / "synced";
  const fs::path others = folder_->path() / "others.dat";
  fs::create_directory(synced);
  ASSERT_TRUE(user_->own(synced));
  // A file of the player's at that place, of that mode.
  const auto players = [&](const fs::path& path, fs::perms mode) {
    std::ofstream(path, std::ios::binary) << kSaved;
    ASSERT_TRUE(user_->own(path));
    fs::permissions(path, mode);
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    bool link;          // Mofu.dat is a link, and stays one
    fs::path written;   // where the saves go, or empty when the file is left alone
    fs::perms mode;     // the mode of the file the saves go to or leave alone
    std::string said;   // why it is left alone
  };
  std::vector<Case> cases = {
      {"a link to the player's file elsewhere",
       [&] {
         players(synced / "Mofu.dat", fs::perms(0640));
         fs::create_symlink("../synced/Mofu.dat", progress);
       },
       true, synced / "Mofu.dat", fs::perms(0640), ""},
      {"a read-only file", [&] { players(progress, fs::perms(0400)); }, false, "", fs::perms(0400),
       "this user may not write it (mode 0400)"},
  };
  if (!user_->setpriv.empty())  // the tests' own files are another user's
    cases.push_back({"a link to another user's file",
                     [&] {
                       std::ofstream(others, std::ios::binary) << kSaved;
                       fs::permissions(others, fs::perms(0666));
                       fs::create_symlink(others, progress);
                     },
                     true, "", fs::perms(0666),
                     "it is a link to " + others.string() + ", not to a regular file of this user's"});

  for (const Case& c : cases) {
    c.make();
    const fs::path kept = c.written.empty() ? fs::canonical(progress) : c.written;
    const std::string said = zoomAndStartAStage(2, c.name);
    EXPECT_EQ(fs::is_symlink(progress), c.link) << c.name;
    EXPECT_EQ(FileText(kept), c.written.empty() ? kSaved : kStage1) << c.name;
    EXPECT_EQ(fs::status(kept).permissions(), c.mode) << c.name;
    if (c.said.empty()) {
      EXPECT_EQ(said.find("cannot"), std::string::npos) << c.name << ": " << said;
    } else {
      const std::string why = "koromu: cannot save the progress to " + progress.string() + ": " + c.said +
                              "; leaving it as it is, and playing on without saving the progress\n";
      EXPECT_NE(said.find(why), std::string::npos) << c.name << ": " << said;
      EXPECT_EQ(said.find("cannot"), said.rfind("cannot")) << c.name << ": said more than once: " << said;
    }
    EXPECT_EQ(NewFilesIn(kept.parent_path()), 0) << c.name;
    for (const fs::path& made : {progress, synced / "Mofu.dat", others}) fs::remove(made);
  }
}

}  // namespace
}  // namespace koromu
