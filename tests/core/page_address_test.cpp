// The web page's address as the window game's command line.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "page/page_address.h"

namespace koromu {
namespace {

using Arguments = std::vector<std::string>;

TEST(PageAddress, StandsForTheCommandLineWithThePagesOwnFiles) {
  const struct {
    const char* query;
    Arguments args;
  } cases[] = {
      {"", {}},
      {"?", {}},
      {"?seed=42", {"--seed", "42"}},
      {"seed=42&autoplay", {"--seed", "42", "--autoplay"}},
      {"?progress=3%2C2&record&trace", {"--progress", "3,2", "--record", kPageRecording, "--trace", kPageTrace}},
      {"?seed=1+2", {"--seed", "1 2"}},      // as a form sends a space
      {"?seed=%4x", {"--seed", "%4x"}},      // no escape: left as it is
      {"?&seed=5&&", {"--seed", "5"}},
      {"?seed", {"--seed"}},                 // the command line says it needs a value
  };
  for (const auto& c : cases) EXPECT_EQ(PageArguments(c.query), c.args) << c.query;
  const CommandLine line = ParseCommandLine(PageArguments("?seed=7&progress=2,2&autoplay&record&trace"));
  EXPECT_EQ(line.seed, 7u);
  EXPECT_EQ(line.progress->ContinueStage, 2);
  EXPECT_TRUE(line.autoplay);
  EXPECT_EQ(line.record, kPageRecording);
  EXPECT_EQ(line.trace, kPageTrace);
}

TEST(PageAddress, RefusesWhatThePageHasNoUseForAndLeavesBadValuesToTheCommandLine) {
  for (const char* query : {"?data=/tmp", "?replay=r.txt", "?script=-", "?speed=2", "?joystick", "?help", "?Seed=1",
                            "?record=r.txt", "?trace=console", "?autoplay=1"})
    EXPECT_THROW(PageArguments(query), CommandLineError) << query;
  for (const char* query : {"?seed=abc", "?seed=", "?seed", "?progress=1", "?progress=300,1"})
    EXPECT_THROW(ParseCommandLine(PageArguments(query)), CommandLineError) << query;
}

}  // namespace
}  // namespace koromu
