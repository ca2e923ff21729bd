// The program's own answers to --help and --version, and to arguments it does not take.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/sdl/command_output.h"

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
  // One fixed name serves every run: the shell's 2> empties the file first, so no earlier message
  // carries over.
  const std::string err = testing::TempDir() + "koromu-arguments-err.txt";
  Answer answer;
  int status = 0;
  answer.out = CommandOutput("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(KOROMU_BINARY) + " " + args + " 2>" + err, &status);
  // Decoded before the cat below overwrites the raw wait status; exit code 2 gives 2, death by a
  // signal gives -1.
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

}  // namespace
}  // namespace koromu
