// The game as the package installs it, in a read-only prefix of its own, played under Xvfb by a
// user without root (nobody, when the test runs as root) whose home is the test's: its window
// opens, closing saves the progress and F4's symbol view in that user's data folder, the next
// start reads both back, and nothing under the prefix changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/sdl/file_text.h"
#include "tests/sdl/user_without_root.h"
#include "tests/sdl/xvfb_session.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every entry under a tree with its kind, size, permissions and time.
std::string Listing(const fs::path& root) {
  std::ostringstream out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto status = entry.symlink_status();
    out << entry.path().string() << ' ' << static_cast<int>(status.type()) << ' '
        << static_cast<int>(status.permissions()) << ' ' << (entry.is_regular_file() ? entry.file_size() : 0) << ' '
        << entry.last_write_time().time_since_epoch().count() << '\n';
  }
  return out.str();
}

void TakeWrite(const fs::path& root, fs::perm_options how) {
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(root, write, how);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_symlink()) fs::permissions(entry.path(), write, how);
}

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    folder_ = fs::temp_directory_path() / ("koromu-installed-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "home");
    fs::copy(KOROMU_PACKAGE_STAGING, prefix(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    TakeWrite(prefix(), fs::perm_options::remove);
    const auto user = FindUserWithoutRoot();
    ASSERT_TRUE(user) << "no user without root to play as";
    player_ = *user;
    ASSERT_TRUE(player_.own(home()));
  }

  void TearDown() override {
    if (folder_.empty()) return;
    std::error_code ignored;
    if (fs::exists(prefix())) TakeWrite(prefix(), fs::perm_options::add);
    fs::remove_all(folder_, ignored);
  }

  fs::path prefix() const { return folder_ / "prefix"; }
  fs::path home() const { return folder_ / "home"; }

  // The installed program as the playing user, with no --data and a fixed seed so that both
  // starts show the same title: the session's program first, then its arguments.
  std::vector<std::string> command() const {
    return player_.command({(prefix() / "usr/games/koromu").string(), "--seed", "1"});
  }

  // Starts the game, with that user's home, in a session made with command().front().
  bool start(XvfbSession& session) {
    std::vector<std::string> args = command();
    args.erase(args.begin());
    // An empty XDG_DATA_HOME counts as unset: the data folder is then ~/.local/share.
    return session.startGame(args, {"HOME=" + home().string(), "XDG_DATA_HOME=", "SDL_AUDIODRIVER=dummy"},
                             (folder_ / "errors.txt").string());
  }

  std::string errors() const { return FileText(folder_ / "errors.txt"); }

  // What the window shows once a key has had its effect.
  static std::vector<unsigned long> shown(const XvfbSession& session) {
    std::this_thread::sleep_for(300ms);
    return session.windowPixels();
  }

  fs::path folder_;
  UserWithoutRoot player_;
};

TEST_F(InstalledGame, ProgressAndViewAreKeptInTheUsersDataFolderAndNothingUnderThePrefixChanges) {
  const std::string before = Listing(prefix());
  const std::string program = command().front();
  std::vector<unsigned long> symbols;
  {
    XvfbSession session(program);
    ASSERT_TRUE(session.startServer()) << "Xvfb did not start";
    ASSERT_TRUE(start(session)) << "no window named ころむころむ: " << errors();
    ASSERT_EQ(session.press({"F2"}), 0);  // zoom 2, to be saved
    session.waitUntil([&] { return session.windowGeometry().width == 644; }, 3s);
    const std::vector<unsigned long> plain = shown(session);
    ASSERT_EQ(session.press({"F4"}), 0);  // the symbol view, to be saved
    symbols = shown(session);
    ASSERT_FALSE(symbols.empty());
    EXPECT_NE(symbols, plain) << "F4 shows no symbols";
    session.requestClose();
    ASSERT_EQ(session.waitExit(5s), std::optional<int>(0)) << errors();
  }
  const fs::path saves = home() / ".local/share/koromu";
  EXPECT_EQ(FileText(saves / "Mofu.dat"), std::string("\x00\x02\x5B", 3)) << saves << ": " << errors();
  EXPECT_EQ(FileText(saves / "MofuView.dat"), "symbols\n") << saves << ": " << errors();
  EXPECT_EQ(errors().find("cannot"), std::string::npos) << errors();
  for (const char* name : {"Mofu.dat", "MofuView.dat"}) {
    struct stat saved {};
    ASSERT_EQ(stat((saves / name).c_str(), &saved), 0) << name;
    EXPECT_EQ(saved.st_uid, player_.uid) << name << " saved by the playing user";
  }
  const auto viewSaved = fs::last_write_time(saves / "MofuView.dat");

  XvfbSession session(program);
  ASSERT_TRUE(session.startServer()) << "Xvfb did not start";
  ASSERT_TRUE(start(session)) << "no window named ころむころむ: " << errors();
  EXPECT_EQ(session.windowGeometry().width, 644) << "the saved zoom is read back";
  EXPECT_EQ(shown(session), symbols) << "the saved symbol view is not read back";
  ASSERT_EQ(session.press({"Escape"}), 0);
  EXPECT_EQ(session.waitExit(5s), std::optional<int>(0)) << errors();
  EXPECT_EQ(FileText(saves / "MofuView.dat"), "symbols\n");
  EXPECT_EQ(fs::last_write_time(saves / "MofuView.dat"), viewSaved) << "a start without F4 rewrote the view";
  EXPECT_EQ(Listing(prefix()), before) << "something under the prefix changed";
}

}  // namespace
}  // namespace koromu
