// Files in front of the disk: the rules read the stage list and keep the progress only through
// the toolkit's files, so a game can run with neither on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "tests/core/memory_files.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void MakeFile(const fs::path& path, fs::perms mode) {
  std::ofstream(path) << "old";
  fs::permissions(path, mode);
}

TEST(ToolkitFiles, TheGameReadsAndSavesOnlyThroughTheFilesInFront) {
  DataDir data;  // an empty folder: anything the game took from the disk would be missing here
  const std::string folder = data.path().string() + "/";
  const std::string stages = folder + "Dat/MofuStage.dat", progress = folder + "Dat/Mofu.dat";
  MemoryFiles files;
  files.contents[stages] = "20,4,4,20,6,0,0\n30,4,4,20,6,0,0\n0,0,0,0,0,0,0\n";
  files.contents[progress] = std::string("\x02\x02\x95", 3);  // stage 2 (check byte 2 * 157 + 91), zoom 2

  HeadlessToolkit tk({folder, 1, false});
  tk.useFiles(files);
  EXPECT_EQ(&tk.files(), &files);
  Game game(tk);
  game.Form_Load();
  EXPECT_EQ(game.ContinueStage, 2);
  EXPECT_EQ(game.Zoom, 2);

  game.Stage = 2;
  game.StartStage();
  EXPECT_EQ(game.ClearType, 30) << "record 2 of the list in memory";
  game.ContinueStage = 1;
  game.Zoom = 1;
  game.Form_Unload();

  EXPECT_EQ(files.contents[progress], std::string("\x01\x01\xF8", 3));
  EXPECT_EQ(files.log, (std::vector<std::string>{"read " + progress, "read " + stages, "replace " + progress}));
  EXPECT_TRUE(std::filesystem::is_empty(data.dat())) << "nothing was written to the disk";
}

TEST(ToolkitFiles, DiskFilesReplaceWholeFilesWithWhatTheMergeMakesOfThem) {
  DataDir data;
  DiskFiles files;
  const std::string path = data.dat().string() + "/some.dat";
  std::vector<std::optional<std::string>> seen;
  const auto appending = [&seen](std::string more) {
    return [&seen, more](const std::optional<std::string>& now) {
      seen.push_back(now);
      return now.value_or("") + more;
    };
  };
  EXPECT_FALSE(files.exists(path));
  EXPECT_TRUE(files.read(path, 100).missing());
  FileReplaced done = files.replace(path, appending(std::string("a\0b", 3)));
  EXPECT_TRUE(done.written()) << done.failure;
  EXPECT_EQ(done.bytes, std::string("a\0b", 3));
  EXPECT_TRUE(files.exists(path));
  EXPECT_EQ(files.read(path, 100).bytes, std::string("a\0b", 3));
  done = files.replace(path, appending(" and longer text"));
  EXPECT_EQ(files.read(path, 100).bytes, std::string("a\0b and longer text", 19));
  EXPECT_EQ(done.bytes, std::string("a\0b and longer text", 19));
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt, std::string("a\0b", 3)}));
  EXPECT_EQ(Listing(data.dat()), (std::vector<std::string>{"some.dat"})) << "nothing else is left beside it";

  done = files.replace(data.dat().string() + "/no/such/folder.dat", Writing("x"));
  EXPECT_EQ(done.failure, std::strerror(ENOENT));
  EXPECT_FALSE(done.leftAlone);
  EXPECT_EQ(files.read(path, 100).bytes, std::string("a\0b and longer text", 19));
}

// The mode of the file replaced stays; a link is followed to a regular file of the user's own,
// which is replaced in its own folder; anything else is left as it is, with the reason.
TEST(ToolkitFiles, DiskFilesReplaceOnlyRegularFilesOfTheUsersOwnAndKeepTheirMode) {
  DataDir data;
  const fs::path elsewhere = data.path() / "synced";
  fs::create_directory(elsewhere);
  const struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;  // puts something at Dat/file.dat
    std::string leftAlone;                           // a part of the reason, or "" when it is replaced
    fs::path replaced;                               // where the new bytes go when it is
    fs::perms mode;                                  // the mode they have there
  } cases[] = {
      {"a file of mode 0600", [](const fs::path& file) { MakeFile(file, fs::perms(0600)); }, "", "", fs::perms(0600)},
      {"a file of mode 0664", [](const fs::path& file) { MakeFile(file, fs::perms(0664)); }, "", "", fs::perms(0664)},
      {"a link to a file of the user's",
       [&](const fs::path& file) {
         MakeFile(elsewhere / "progress.dat", fs::perms(0640));
         fs::create_symlink("../synced/progress.dat", file);
       },
       "", elsewhere / "progress.dat", fs::perms(0640)},
      {"a link to a folder", [&](const fs::path& file) { fs::create_symlink(elsewhere, file); }, "link to", "", {}},
      {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); }, "link to", "", {}},
      {"a link to nothing", [&](const fs::path& file) { fs::create_symlink(elsewhere / "none.dat", file); }, "link to",
       "", {}},
      {"a pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file", "", {}},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file", "", {}},
  };
  DiskFiles files;
  for (const Case& c : cases) {
    const fs::path file = data.dat() / "file.dat";
    c.make(file);
    const fs::file_status before = fs::symlink_status(file);
    const std::vector<std::string> listed = Listing(elsewhere);
    const FileReplaced done = files.replace(file.string(), Writing("new"));
    EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << c.name;
    if (c.leftAlone.empty()) {
      EXPECT_TRUE(done.written()) << c.name << ": " << done.failure;
      const fs::path replaced = c.replaced.empty() ? file : c.replaced;
      EXPECT_EQ(DiskFiles().read(replaced.string(), 100).bytes, "new") << c.name;
      EXPECT_EQ(fs::status(replaced).permissions(), c.mode) << c.name;
      EXPECT_EQ(fs::is_regular_file(replaced), true) << c.name;
    } else {
      EXPECT_TRUE(done.leftAlone) << c.name << ": " << done.failure;
      EXPECT_NE(done.failure.find(c.leftAlone), std::string::npos) << c.name << ": " << done.failure;
      EXPECT_EQ(Listing(elsewhere), listed) << c.name << ": something was written where it leads";
    }
    EXPECT_EQ(Listing(data.dat()), (std::vector<std::string>{"file.dat"})) << c.name;
    fs::remove_all(file);
    fs::remove_all(elsewhere / "progress.dat");
  }
}

// Each save writes a new file of its own: another's, or a link put where one would be, is never
// written through, truncated or removed.
TEST(ToolkitFiles, DiskFilesNeverWriteIntoAnotherSavesNewFile) {
  DataDir data;
  const fs::path path = data.dat() / "Mofu.dat";
  const fs::path victim = data.path() / "victim.txt";
  std::ofstream(victim) << "not the game's";
  std::ofstream(data.dat() / "Mofu.dat.new") << "another copy's, half written";
  const int held = open((data.dat() / "Mofu.dat.new").c_str(), O_WRONLY | O_APPEND);  // still being written
  ASSERT_GE(held, 0);
  fs::create_symlink(victim, data.dat() / "MofuView.dat.new");
  DiskFiles files;
  for (const char* name : {"Mofu.dat", "MofuView.dat"}) {
    const FileReplaced done = files.replace((data.dat() / name).string(), Writing(name));
    EXPECT_TRUE(done.written()) << name << ": " << done.failure;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.dat() / name))) << name;
    EXPECT_EQ(DiskFiles().read((data.dat() / name).string(), 100).bytes, name);
  }
  ASSERT_EQ(write(held, " and the rest", 13), 13);
  close(held);
  EXPECT_EQ(DiskFiles().read((data.dat() / "Mofu.dat.new").string(), 100).bytes,
            "another copy's, half written and the rest");
  EXPECT_EQ(DiskFiles().read(victim.string(), 100).bytes, "not the game's");
  EXPECT_TRUE(fs::is_symlink(data.dat() / "MofuView.dat.new"));
  EXPECT_EQ(Listing(data.dat()),
            (std::vector<std::string>{"Mofu.dat", "Mofu.dat.new", "MofuView.dat", "MofuView.dat.new"}));
}

// Another copy that holds the folder's lock is saving: a replace waits for it and merges over
// what it wrote. One that holds it for good holds a save up for a moment only.
TEST(ToolkitFiles, DiskFilesReplaceUnderTheFoldersLock) {
  DataDir data;
  const std::string path = (data.dat() / "Mofu.dat").string();
  data.write("Mofu.dat", "before");
  const int folder = open(data.dat().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  std::optional<std::string> merged;
  std::thread saving([&] {
    DiskFiles().replace(path, [&merged](const std::optional<std::string>& now) {
      merged = now;
      return now.value_or("") + ", then this copy's";
    });
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  data.write("Mofu.dat", "the other copy's");  // as the copy holding the lock writes
  flock(folder, LOCK_UN);
  saving.join();
  EXPECT_EQ(merged, "the other copy's");
  EXPECT_EQ(data.read("Mofu.dat"), "the other copy's, then this copy's");

  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  std::future<FileReplaced> stuck =
      std::async(std::launch::async, [&] { return DiskFiles().replace(path, Writing("saved all the same")); });
  const bool saved = stuck.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  flock(folder, LOCK_UN);
  EXPECT_TRUE(saved) << "the save waits for the lock as long as it is held";
  EXPECT_TRUE(stuck.get().written());
  EXPECT_EQ(data.read("Mofu.dat"), "saved all the same");
  close(folder);
}

// What a read finds in each place: the bytes up to the limit, no file, or why it could not read.
TEST(ToolkitFiles, DiskFilesTellAMissingFileFromOneThatCannotBeRead) {
  DataDir data;
  data.write("text.dat", "0123456789");
  std::filesystem::create_directory(data.dat() / "folder.dat");
  ASSERT_EQ(mkfifo((data.dat() / "pipe.dat").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::size_t limit;
    std::optional<std::string> bytes;
    std::string failure;
  } cases[] = {
      {"text.dat", 100, "0123456789", ""},
      {"text.dat", 10, "0123456789", ""},
      {"text.dat", 4, "0123", ""},
      {"text.dat", 0, "", ""},
      {"none.dat", 100, std::nullopt, ""},
      {"none/none.dat", 100, std::nullopt, ""},
      {"text.dat/none.dat", 100, std::nullopt, ""},
      {"folder.dat", 100, std::nullopt, std::strerror(EISDIR)},
      {"pipe.dat", 100, std::nullopt, "not a regular file"},  // and no wait for a writer
  };
  DiskFiles files;
  for (const auto& c : cases) {
    const FileRead read = files.read((data.dat() / c.name).string(), c.limit);
    EXPECT_EQ(read.bytes, c.bytes) << c.name << " up to " << c.limit;
    EXPECT_EQ(read.failure, c.failure) << c.name;
    EXPECT_EQ(read.missing(), !c.bytes && c.failure.empty()) << c.name;
  }
}

TEST(ToolkitFiles, DiskFilesReadNoMoreThanTheLimitOfAHugeFile) {
  DataDir data;
  data.write("huge.dat", "head");
  std::filesystem::resize_file(data.dat() / "huge.dat", std::uintmax_t{2} << 30);  // sparse, 2 GiB
  DiskFiles files;
  const FileRead read = files.read((data.dat() / "huge.dat").string(), 4096);
  ASSERT_TRUE(read.bytes);
  EXPECT_EQ(read.bytes->size(), 4096u);
  EXPECT_EQ(read.bytes->substr(0, 5), std::string("head\0", 5));
  EXPECT_LT(read.bytes->capacity(), std::size_t{1} << 20) << "room for the whole file was taken";
}

}  // namespace
}  // namespace koromu::test
