// The installer under Wine, silent: it installs for the user alone, in %LOCALAPPDATA%\Programs,
// with a Start-menu entry and an entry in the installed apps; the installed game keeps its
// progress in %APPDATA%\koromu\; the uninstaller takes the program folder, the entry and the
// shortcut away and leaves the progress.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdl/file_text.h"
#include "tests/sdl/xvfb_session.h"
#include "tests/windows/wine.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInstalledApp = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\koromu";

using WineInstaller = WineTest;

TEST_F(WineInstaller, InstallsForTheUserTheGameSavesInAppDataAndTheUninstallerLeavesTheProgress) {
  const fs::path installed = prefix_->localAppData() / "Programs" / "koromu";
  // Wine's desktop is made on the display of the prefix's first program with a window.
  XvfbSession game((installed / "koromu.exe").string());
  ASSERT_TRUE(game.startServer()) << "Xvfb did not start";
  const std::vector<std::string> display{"DISPLAY=" + game.displayName()};

  const Finished install = prefix_->run({KOROMU_WINDOWS_SETUP, "/S"}, display);
  ASSERT_EQ(install.status, 0) << install.err;
  for (const char* file : {"koromu.exe", "koromu-cli.exe", "README.txt", "Dat/MofuStage.dat", "Dat/Mofu0.ogg",
                           "fonts/MTLmr3m-subset.ttf", "licenses/README.txt", "koromu.installed", "uninstall.exe"})
    EXPECT_TRUE(fs::is_regular_file(installed / file)) << file;
  const fs::path shortcut = prefix_->roamingAppData() / "Microsoft/Windows/Start Menu/Programs/ころむころむ.lnk";
  EXPECT_TRUE(fs::is_regular_file(shortcut));
  const Finished entry = prefix_->run({"reg", "query", kInstalledApp});
  EXPECT_EQ(entry.status, 0);
  for (const std::string& value : {std::string("DisplayVersion    REG_SZ    ") + KOROMU_VERSION,
                                   std::string("\\AppData\\Local\\Programs\\koromu\\uninstall.exe\"")})
    EXPECT_NE(entry.out.find(value), std::string::npos) << entry.out;

  const std::string errors = (folder_.path / "errors.txt").string();
  ASSERT_TRUE(game.startGame({"--seed", "5"}, prefix_->environment(), errors, prefix_->wrapper(), kWineStart))
      << FileText(errors);
  ASSERT_EQ(game.press({"F2"}), 0);
  const fs::path progress = prefix_->roamingAppData() / "koromu" / "Mofu.dat";
  game.waitUntil([&] { return FileText(progress) == Saved(0, 2); }, 10s);
  EXPECT_EQ(FileText(progress), Saved(0, 2));
  game.requestClose();
  EXPECT_EQ(game.waitExit(20s), std::optional<int>(0)) << FileText(errors);
  EXPECT_FALSE(fs::exists(installed / "Dat" / "Mofu.dat"));

  // The uninstaller runs on from a copy of its own, so that it can remove itself.
  EXPECT_EQ(prefix_->run({WindowsPath(installed / "uninstall.exe"), "/S"}, display).status, 0);
  EXPECT_TRUE(Await([&] { return !fs::exists(installed); }, 30s)) << "the program folder is still there";
  EXPECT_FALSE(fs::exists(shortcut));
  EXPECT_NE(prefix_->run({"reg", "query", kInstalledApp}).status, 0) << "the installed apps still list it";
  EXPECT_EQ(FileText(progress), Saved(0, 2)) << "the progress is kept";
}

}  // namespace
}  // namespace koromu
