// Files in front of the disk: the rules read the stage list and keep the progress only through
// the toolkit's files, so a game can run with neither on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "tests/core/memory_files.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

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

TEST(ToolkitFiles, DiskFilesReplaceWholeFilesAndReadOnlyRegularOnes) {
  DataDir data;
  DiskFiles files;
  const std::string path = data.dat().string() + "/some.dat";
  EXPECT_FALSE(files.exists(path));
  EXPECT_TRUE(files.read(path, 100).missing());
  EXPECT_EQ(files.replace(path, std::string("a\0b", 3)), "");
  EXPECT_TRUE(files.exists(path));
  EXPECT_EQ(files.read(path, 100).bytes, std::string("a\0b", 3));
  EXPECT_EQ(files.replace(path, "longer text"), "");
  EXPECT_EQ(files.read(path, 100).bytes, "longer text");
  EXPECT_FALSE(files.exists(path + ".new"));

  EXPECT_NE(files.replace(data.dat().string() + "/no/such/folder.dat", "x"), "");
  EXPECT_EQ(files.read(path, 100).bytes, "longer text");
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
