// The Windows programs' outputs under Wine: a file the window game would write (--record, --trace)
// that is one it reads or anything in its folders, or the other one it writes, is refused before
// anything is opened, by volume and file index or by folder and name in any letters' case; an
// answer on standard output that cannot be written whole is said once and ends with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/windows/wine.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;

using WineOutputs = WineTest;

TEST_F(WineOutputs, OverTheGamesFilesOrEachOtherAreRefusedWithStatus2LeavingEveryFileAsItWas) {
  std::ofstream(datFolder() / "Mofu.dat", std::ios::binary) << Saved(5, 2);
  std::ofstream(datFolder() / "notes.txt") << "mine\n";
  fs::create_directories(folder_.path / "sub");
  const std::string g = WindowsPath(game_) + "\\", d = WindowsPath(folder_.path) + "\\";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--trace", g + "Dat\\Mofu.dat"}, "--trace " + g + "Dat\\Mofu.dat is the same file as the progress file "},
      {{"--record", g + "DAT\\mofu.DAT"}, "--record " + g + "DAT\\mofu.DAT is the same file as the progress file "},
      {{"--record", g + "Dat/Mofu3.wav"}, "--record " + g + "Dat/Mofu3.wav is the same file as effect 3 "},
      // Not made yet: the same name in the same folder, whatever its case.
      {{"--record", g + "Dat\\MOFUVIEW.DAT"}, "--record " + g + "Dat\\MOFUVIEW.DAT is the same file as the view setting "},
      {{"--record", d + "new.txt", "--trace", d + "sub\\..\\NEW.TXT"},
       "--trace " + d + "sub\\..\\NEW.TXT is the same file as --record " + d + "new.txt"},
      // Anything else there, made already or not.
      {{"--trace", g + "dat\\notes.txt"}, "--trace " + g + "dat\\notes.txt would be written among the game's own files in "},
      {{"--record", g + "Dat\\Mofu0.ogg"}, "--record " + g + "Dat\\Mofu0.ogg would be written among the game's own files in "},
      {{"--record", g + "Dat\\Mofu.dat.new"}, "--record " + g + "Dat\\Mofu.dat.new would be written among the game's own files in "},
  };
  const auto before = Contents(folder_.path / "koromu");
  for (const Case& c : cases) {
    std::vector<std::string> args = {WindowsPath(game_ / "koromu-cli.exe")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Finished run = prefix_->run(args);
    EXPECT_EQ(run.status, 2) << c.message << ": " << run.err;
    EXPECT_NE(run.err.find("koromu: " + c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: koromu"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(folder_.path / "koromu"), before) << c.message;
  }
  EXPECT_FALSE(fs::exists(folder_.path / "new.txt"));
}

// Standard output a full disk, or closed: every answer says so once, and the program ends with 1.
TEST_F(WineOutputs, AnAnswerThatCannotBeWrittenWholeIsSaidOnceAndEndsWithStatus1) {
  std::ofstream(folder_.path / "script.txt") << "tick 40\nkey 32\ntick 40\n";
  const std::string cli = WindowsPath(game_ / "koromu-cli.exe");
  const struct {
    const char* to;
    const char* redirection;
    const char* reason;
  } outputs[] = {{"a full disk", ">/dev/full", "No space left on device"}, {"nothing", ">&-", "Bad file descriptor"}};
  const std::vector<std::vector<std::string>> answers = {
      {"--help"}, {"--version"}, {"--keys"},
      {"--script", WindowsPath(folder_.path / "script.txt"), "--seed", "1", "--progress", "0,1"}};
  for (const std::vector<std::string>& args : answers) {
    std::vector<std::string> command = {cli};
    command.insert(command.end(), args.begin(), args.end());
    const Finished heard = prefix_->run(command);
    EXPECT_EQ(heard.status, 0) << args[0] << ": " << heard.err;
    EXPECT_NE(heard.out, "") << args[0];
    for (const auto& output : outputs) {
      // The shell hands Wine its standard output as it is.
      std::vector<std::string> shell = {"sh", "-c", "exec wine \"$@\" " + std::string(output.redirection), "sh"};
      shell.insert(shell.end(), command.begin(), command.end());
      const Finished cut = RunToEnd(prefix_->command(shell), prefix_->environment());
      EXPECT_EQ(cut.status, 1) << args[0] << " to " << output.to;
      EXPECT_EQ(cut.err, "koromu: cannot write to standard output: " + std::string(output.reason) + "\n")
          << args[0] << " to " << output.to;
    }
  }
}

}  // namespace
}  // namespace koromu
