// Bad input given to the program itself: an endless line read within a memory limit, and what
// the messages quote from the command line shown escaped, never as raw terminal controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/sdl/child_process.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;

TEST(BadInputProgram, AScriptOfOneEndlessLineIsABadLineWithinAMemoryLimit) {
  // Far less than an endless line would take, and well more than the program needs.
  const Finished run = RunToEnd({"sh", "-c", "ulimit -v 393216 && exec \"$0\" --script /dev/zero --progress 0,1", KOROMU_BINARY});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.err, "koromu: script line 1: the line is longer than 1 MiB (1048576 bytes)\n");
}

TEST(BadInputProgram, MessagesQuoteTheCommandLineEscapedAndSayWhenAScriptCannotBeRead) {
  const fs::path folder = fs::temp_directory_path() / ("koromu-bad-input-" + std::to_string(getpid()));
  fs::create_directories(folder);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--script", "/nowhere/\x1B]0;title\x07.txt"}, 2, "koromu: cannot read the script /nowhere/\\x1B]0;title\\x07.txt\n"},
      {{"--seed", "1\x9B"}, 2, "koromu: --seed takes an unsigned 64-bit decimal number, not '1\\x9B'\n"},
      {{"--script", "-", "--data", "/nowhere/\x1B[2J", "--progress", "0,1"}, 1,
       "koromu: stage list /nowhere/\\x1B[2J/Dat/MofuStage.dat: there is no such file\n"},
      // A folder opens, but reading it fails: not the end of a script.
      {{"--script", folder.string(), "--progress", "0,1"}, 2, "koromu: script line 1: the file could not be read from here on\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {KOROMU_BINARY};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Finished run = RunToEnd(args, {}, "key 32\n");
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace koromu
