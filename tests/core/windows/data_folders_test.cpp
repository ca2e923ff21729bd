// Where the data and the progress are on Windows: both in Dat\ beside the program, as the zip
// lays them out, unless the installer marked the folder (koromu.installed), which sends the
// progress to each user's %APPDATA%\koromu\, made at the first save; --data as anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "modes/data_folders.h"
#include "modes/save_files.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

namespace fs = std::filesystem;

// A folder comes back only for a path that is whole in itself, a drive with its root or a network
// share. "C:AppData" names a drive yet still hangs on that drive's current folder, so it counts as
// no folder, like a relative, empty or unset value. A backslash already at the end is kept and no
// second separator is put after it.
TEST(WindowsDataFolders, TheUsersFolderIsInTheApplicationDataWhenThatIsAWholePath) {
  const struct {
    std::optional<std::string> appData, folder;
  } cases[] = {
      {"C:\\Users\\山田\\AppData\\Roaming", "C:\\Users\\山田\\AppData\\Roaming/koromu/"},
      {"C:\\Users\\u\\AppData\\Roaming\\", "C:\\Users\\u\\AppData\\Roaming\\koromu/"},
      {"\\\\server\\profiles\\u", "\\\\server\\profiles\\u/koromu/"},
      {"AppData\\Roaming", std::nullopt},
      {"C:AppData", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UserDataFolder({std::nullopt, c.appData, std::nullopt}), c.folder) << c.appData.value_or("unset");
}

TEST(WindowsDataFolders, BesideTheProgramUnlessTheInstallerMarkedItsFolder) {
  DataDir data;  // the program's folder, Dat\ and all
  // The closing backslash matters: the expected save folder is this text with "Dat/" put straight
  // after it.
  const std::string program = data.path().string() + "\\";
  const UserEnvironment user{std::nullopt, "C:\\Users\\u\\AppData\\Roaming", std::nullopt};
  const DataFolders unpacked = FindDataFolders(std::nullopt, program, user);
  EXPECT_EQ(unpacked.data, program);
  EXPECT_EQ(unpacked.save, program + "Dat/");
  EXPECT_FALSE(unpacked.perUser);

  // The temporary stream creates an empty file and closes it at once. The arguments of the next
  // call are the same as before, so the marker alone moves the saves.
  std::ofstream(data.path() / "koromu.installed");
  const DataFolders installed = FindDataFolders(std::nullopt, program, user);
  EXPECT_EQ(installed.data, program);
  EXPECT_EQ(installed.save, "C:\\Users\\u\\AppData\\Roaming/koromu/");
  EXPECT_TRUE(installed.perUser);

  // The marker is still there, so this also shows that a given folder outranks it.
  const DataFolders given = FindDataFolders("D:\\games", program, user);
  EXPECT_EQ(given.data, "D:\\games/");
  EXPECT_EQ(given.save, "D:\\games/Dat/");
  EXPECT_FALSE(given.perUser);
}

TEST(WindowsSaveFiles, TheInstalledGamesFolderIsMadeAtTheFirstSaveAndReadFromNextTime) {
  DataDir program, profile;
  program.writeStages("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  std::ofstream(program.path() / "koromu.installed");
  // Neither folder is created here, so the first save has to make the whole chain down to koromu.
  const fs::path appData = profile.path() / "AppData" / "Roaming";
  const DataFolders folders =
      FindDataFolders(std::nullopt, program.path().string() + "\\", {std::nullopt, appData.string(), std::nullopt});
  std::ostringstream errors;
  // Each call builds a new toolkit, save files and game, so the second can know the first's
  // progress only from disk.
  const auto play = [&](const std::function<void(Game&)>& then) {
    HeadlessToolkit tk({folders.data, 1, false});
    SaveFiles saves(tk, folders, errors);
    Game game(tk);
    game.Form_Load();
    then(game);
  };
  play([&](Game& game) {
    EXPECT_FALSE(fs::exists(appData)) << "made only when first needed";
    game.ContinueStage = 3;
    game.Zoom = 2;
    game.Form_Unload();
  });
  std::ifstream in(appData / "koromu" / "Mofu.dat", std::ios::binary);
  // The first two bytes are the stage 3 and the zoom 2 set above.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x03\x02\x32", 3));
  EXPECT_FALSE(fs::exists(program.dat() / "Mofu.dat")) << "nothing written beside the installed program";
  play([&](Game& game) {
    EXPECT_EQ(game.ContinueStage, 3);
    EXPECT_EQ(game.Zoom, 2);
  });
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace koromu::test
