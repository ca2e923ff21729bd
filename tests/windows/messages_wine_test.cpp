// Where the Windows programs' messages go under Wine: koromu.exe started as Explorer starts it (no
// standard handles, no console) writes them to koromu.log beside the progress, and koromu-cli.exe
// prints UTF-8 to the Command Prompt, which sees its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/sdl/file_text.h"
#include "tests/windows/wine.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRefusal = "koromu: --seeds is not for the window game: it is for the stage proof (--prove-stages)\n"
                                 "usage: koromu [--help | --version]\n";

// Beside the program's own Dat\, and in %APPDATA%\koromu\ for the installed game.
struct LogPlace {
  const char* name;
  bool installed;
  friend void PrintTo(const LogPlace& place, std::ostream* out) { *out << place.name; }
};

class WineMessages : public WineTest, public ::testing::WithParamInterface<LogPlace> {};

TEST_P(WineMessages, TheWindowGameWithNoConsoleWritesThemToKoromuLogBesideTheProgress) {
  if (GetParam().installed) std::ofstream(game_ / "koromu.installed");
  const Finished run = prefix_->run({KOROMU_WINDOWS_BUILD "/koromu_no_console.exe", WindowsPath(game_ / "koromu.exe"), "--seeds", "3"});
  EXPECT_EQ(run.status, 2) << run.err;
  const fs::path log = (GetParam().installed ? prefix_->roamingAppData() / "koromu" : datFolder()) / "koromu.log";
  const std::string written = FileText(log);
  EXPECT_EQ(written.substr(0, std::string(kRefusal).size()), kRefusal) << log;
  EXPECT_EQ(written.find('\r'), std::string::npos) << "lines end in LF alone";
  EXPECT_EQ(run.out + run.err, "") << "nothing reaches the launcher's own streams";
}

INSTANTIATE_TEST_SUITE_P(Places, WineMessages,
                         ::testing::Values(LogPlace{"BesideTheProgram", false}, LogPlace{"InstalledInAppData", true}),
                         [](const ::testing::TestParamInfo<LogPlace>& info) { return std::string(info.param.name); });

// The game under a Japanese folder name, whose path the keys listing prints.
class WineConsole : public WineTest {
 protected:
  WineConsole() : WineTest(fs::path("ゲーム") / "koromu") {}

  // What cmd prints running the console program with these arguments, then its status as cmd sees it.
  Finished inCmd(const std::string& args) const {
    return prefix_->run({"cmd", "/v:on", "/c", WindowsPath(game_ / "koromu-cli.exe") + " " + args + " & echo status !ERRORLEVEL!"});
  }
};

TEST_F(WineConsole, TheConsoleProgramPrintsUtf8AndTheCommandPromptSeesItsStatus) {
  const Finished keys = inCmd("--keys");
  EXPECT_EQ(keys.out, "# the keys of " + WindowsPath(datFolder() / "MofuKeys.dat") + "\nstatus 0\r\n") << keys.err;
  const Finished refused = inCmd("--seeds 3");
  EXPECT_EQ(refused.out, "status 2\r\n");
  EXPECT_EQ(refused.err.substr(0, std::string(kRefusal).size()), kRefusal);
}

}  // namespace
}  // namespace koromu
