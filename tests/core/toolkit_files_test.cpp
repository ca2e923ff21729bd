// Files in front of the disk: the rules read the stage list and keep the progress only through
// the toolkit's files, so a game can run with neither on disk.
#include <gtest/gtest.h>

#include <map>

#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

// Files held in memory; every access is logged.
class MemoryFiles : public Files {
 public:
  std::map<std::string, std::string> contents;
  std::vector<std::string> log;

  std::optional<std::string> read(const std::string& path) override {
    log.push_back("read " + path);
    const auto found = contents.find(path);
    if (found == contents.end()) return std::nullopt;
    return found->second;
  }
  bool exists(const std::string& path) override { return contents.count(path) != 0; }
  std::string replace(const std::string& path, std::string_view bytes) override {
    log.push_back("replace " + path);
    contents[path] = std::string(bytes);
    return "";
  }
};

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
  EXPECT_EQ(files.read(path), std::nullopt);
  EXPECT_EQ(files.replace(path, std::string("a\0b", 3)), "");
  EXPECT_TRUE(files.exists(path));
  EXPECT_EQ(files.read(path), std::string("a\0b", 3));
  EXPECT_EQ(files.replace(path, "longer text"), "");
  EXPECT_EQ(files.read(path), "longer text");
  EXPECT_FALSE(files.exists(path + ".new"));

  EXPECT_EQ(files.read(data.dat().string()), std::nullopt) << "a folder";
  EXPECT_NE(files.replace(data.dat().string() + "/no/such/folder.dat", "x"), "");
  EXPECT_EQ(files.read(path), "longer text");
}

}  // namespace
}  // namespace koromu::test
