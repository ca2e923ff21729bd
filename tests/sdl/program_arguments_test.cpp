// The program's own answers to --help and --version, and to arguments it does not take; an answer
// on standard output that cannot be written whole fails the program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/sdl/command_output.h"
#include "tests/sdl/file_text.h"

namespace koromu {
namespace {

// Runs the built program through a shell and checks its standard output, standard error and exit
// status; RunProgram gathers all three into an Answer, which each test compares with the expected
// text and code.
struct Answer {
  std::string out, err;
  int status = -1;
};

// No display: none of these may open a window.
Answer RunProgram(const std::string& args) {
  const std::string err = testing::TempDir() + "koromu-arguments-err-" + std::to_string(getpid()) + ".txt";
  Answer answer;
  int status = 0;
  answer.out = CommandOutput("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(KOROMU_BINARY) + " " + args + " 2>" + err, &status);
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  answer.err = CommandOutput("cat " + err, &status);
  return answer;
}

TEST(ProgramArguments, VersionIsTheProjectsOne) {
  const Answer answer = RunProgram("--version");
  EXPECT_EQ(answer.out, "koromu " KOROMU_VERSION "\n");
  EXPECT_EQ(answer.err, "");
  EXPECT_EQ(answer.status, 0);
}

TEST(ProgramArguments, HelpPrintsTheUsageOnStandardOutputAndAMistakePrintsItOnStandardError) {
  const Answer help = RunProgram("--help");
  // rfind from position 0 can only match at the very start, so this is a prefix test.
  EXPECT_EQ(help.out.rfind("usage: koromu", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--replay FILE"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);

  const Answer wrong = RunProgram("--helpp");
  EXPECT_EQ(wrong.out, "");
  EXPECT_NE(wrong.err.find("unknown argument '--helpp'"), std::string::npos) << wrong.err;
  // The whole help text must reappear after the mistake, not just its first line.
  EXPECT_NE(wrong.err.find(help.out), std::string::npos) << wrong.err;
  EXPECT_EQ(wrong.status, 2);
}

TEST(ProgramArguments, ABadValueOrAnOptionTheModeDoesNotUsePrintsTheUsageAndExits2) {
  // The shell strips the quotes in the last case, so --data receives an empty argument.
  for (const char* args : {"--replay r.txt --speed 3", "--replay r.txt --speed 16", "--replay r.txt --speed", "--speed 2",
                           "--speed 2 --record r.txt", "--seeds 3", "--script - --seeds 3", "--data ''"}) {
    const Answer answer = RunProgram(args);
    EXPECT_EQ(answer.status, 2) << args;
    EXPECT_NE(answer.err.find("--replay FILE [--speed 1|2|4|8]"), std::string::npos) << args << ": " << answer.err;
  }
}

// Every mode that answers on standard output: written whole, it ends with status 0; on a device
// that takes nothing, or a file that may grow no further, the first failure is said once and the
// program ends with status 1 instead of passing a cut answer for a whole one.
TEST(ProgramArguments, AnAnswerThatCannotBeWrittenWholeIsSaidOnceAndEndsWithStatus1) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("koromu-answers-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "Dat");
  // One stage the computer player clears at once, so that the proof passes when it is heard.
  std::ofstream(folder / "Dat" / "MofuStage.dat") << "10,3,4,10,6,0,0\n0,0,0,0,0,0,0\n";
  std::ofstream(folder / "script.txt") << "tick 40\nkey 32\ntick 40\n";
  const std::string data = " --data " + folder.string();
  const std::string whole = (folder / "out.txt").string();
  for (const std::string& args : {std::string("--help"), std::string("--version"), "--keys" + data,
                                  "--prove-stages --seeds 1" + data, "--script " + (folder / "script.txt").string() +
                                                                           " --seed 1 --progress 0,1" + data}) {
    const Answer heard = RunProgram(args + " >" + whole);
    EXPECT_EQ(heard.status, 0) << args << ": " << heard.err;
    EXPECT_NE(FileText(whole), "") << args;
    const Answer full = RunProgram(args + " >/dev/full");
    EXPECT_EQ(full.status, 1) << args;
    EXPECT_EQ(full.err, "koromu: cannot write to standard output: " + std::string(std::strerror(ENOSPC)) + "\n") << args;
  }
  // A file of at most 2048 bytes (four blocks of 512), a trace line or two: the run goes on past it.
  int status = 0;
  const std::string err = CommandOutput("trap '' XFSZ && ulimit -f 4 && exec " + std::string(KOROMU_BINARY) + " --script " +
                                            (folder / "script.txt").string() + " --seed 1 --progress 0,1" + data + " 2>&1 >" + whole,
                                        &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << ": " << err;
  EXPECT_EQ(err, "koromu: cannot write to standard output: " + std::string(std::strerror(EFBIG)) + "\n");
  EXPECT_EQ(FileText(whole).size(), 2048u) << "what fitted was written";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace koromu
