// The progress file as the program meets it on disk, run as a user without root so that the
// folder's permissions hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/sdl/child_process.h"
#include "tests/sdl/user_without_root.h"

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

// Continue stage 0 at zoom 2, as the game writes it.
const std::string kSaved("\x00\x02\x5B", 3);

TEST(ProgressFileOnDisk, AReadOnlyFolderIsReportedAndTheOldFileKept) {
  const auto user = FindUserWithoutRoot();
  if (!user) GTEST_SKIP() << "no user without root to play as";
  PlayersFolder folder(*user);
  ASSERT_TRUE(folder.ok());
  folder.write("Mofu.dat", kSaved);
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

}  // namespace
}  // namespace koromu
