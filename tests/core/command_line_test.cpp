// The command line and its strict decimal numbers.
#include <gtest/gtest.h>

#include <limits>

#include "app/command_line.h"
#include "toolkit/numbers.h"

namespace koromu {
namespace {

// Accepted text consists of digits alone and its value may equal the maximum: 2 passes with a
// maximum of 2, while 3 gives nullopt. Empty text, a leading space and a plus sign are refused,
// not skipped over.
TEST(Numbers, AreDigitsOnlyAndInsideTheirRange) {
  struct Case {
    const char* text;
    uint64_t max;
    std::optional<uint64_t> value;
  };
  // The last two cases sit on either side of 2^64. The larger number would wrap round to 0, which
  // lies under the maximum, so overflow has to be noticed while the digits are read and not by
  // comparing the result.
  for (const Case& c : {Case{"0", 2, 0}, Case{"2", 2, 2}, Case{"3", 2, std::nullopt}, Case{"9", 8, std::nullopt},
                        Case{"255", 255, 255}, Case{"256", 255, std::nullopt}, Case{"", 255, std::nullopt},
                        Case{" 1", 255, std::nullopt}, Case{"+1", 255, std::nullopt},
                        Case{"18446744073709551615", std::numeric_limits<uint64_t>::max(), UINT64_MAX},
                        Case{"18446744073709551616", std::numeric_limits<uint64_t>::max(), std::nullopt}})
    EXPECT_EQ(ParseUnsigned(c.text, c.max), c.value) << c.text;
  // Both ends of the signed range are inclusive, so -32768 is taken and -32769 is not. A minus
  // sign with no digit after it is no number, even though 0 would fit the range.
  EXPECT_EQ(ParseSigned("-32768", -32768, 32767), -32768);
  EXPECT_EQ(ParseSigned("-32769", -32768, 32767), std::nullopt);
  EXPECT_EQ(ParseSigned("-", -5, 5), std::nullopt);
}

TEST(CommandLine, ReadsEveryOptionAndRefusesWhatDoesNotFit) {
  // --prove-stages takes no value, so the --seeds after it is read as the next option and not
  // swallowed as an argument.
  const CommandLine line = ParseCommandLine({"--prove-stages", "--seeds", "3", "--data", "/x"});
  EXPECT_TRUE(line.proveStages);
  EXPECT_EQ(line.seeds, 3);
  EXPECT_EQ(line.dataDir, "/x");
  EXPECT_TRUE(ParseCommandLine({"--autoplay"}).autoplay);
  // The pair is accepted although Zoom comes back as 1: neither 9 nor 7 is copied into it as
  // written. The list of refusals below shows that 256,1 fails outright.
  EXPECT_EQ(ParseCommandLine({"--progress", "9,7"}).progress->Zoom, 1);
  const CommandLine recorded = ParseCommandLine({"--record", "r.txt", "--autoplay", "--trace", "t.json"});
  EXPECT_EQ(recorded.record, "r.txt");
  EXPECT_EQ(recorded.trace, "t.json");
  EXPECT_EQ(ParseCommandLine({"--replay", "r.txt"}).replay, "r.txt");
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
  EXPECT_FALSE(ParseCommandLine({"--autoplay"}).help || ParseCommandLine({"--autoplay"}).version);
  // The accepted speeds are the powers of two up to 8. The refusals below cover the gaps and both
  // ends with 3, 0 and 16.
  for (int speed : {1, 2, 4, 8})
    EXPECT_EQ(ParseCommandLine({"--replay", "r.txt", "--speed", std::to_string(speed)}).speed, speed);
  // A speed left out stays nullopt, so it can be told apart from an explicit 1.
  EXPECT_EQ(ParseCommandLine({"--replay", "r.txt"}).speed, std::nullopt);
  const CommandLine keys = ParseCommandLine({"--keys", "--data", "/x"});
  EXPECT_TRUE(keys.keys);
  EXPECT_EQ(keys.dataDir, "/x");
  // Each list must be refused as a whole. 1001 comes with --prove-stages, a mode that does use
  // --seeds, so only the value can cause that refusal. --seed and the final --speed lack their
  // value, and --what is no known option.
  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--seeds", "0"}, {"--prove-stages", "--seeds", "1001"}, {"--seed"}, {"--progress", "256,1"}, {"--what"},
           {"--replay", "r", "--speed", "3"}, {"--replay", "r", "--speed", "0"}, {"--replay", "r", "--speed", "16"},
           {"--replay", "r", "--speed", "+2"}, {"--replay", "r", "--speed"}})
    EXPECT_THROW(ParseCommandLine(bad), CommandLineError) << bad[0];
}

// Every mode refuses the options it does not use, the same way, naming who uses them.
TEST(CommandLine, RefusesAnOptionTheChosenModeDoesNotUse) {
  // One command line and a piece of the refusal it must produce. The message may stop early, as it
  // is searched for within the full text.
  struct Case {
    std::vector<std::string> args;
    const char* message;  // what the refusal says
  };
  // Where two mode options meet, these rows also fix which one wins: --script over the others,
  // --prove-stages over --keys, and --keys over --replay. The loser is then reported as an option
  // that does not fit. For instance --keys with --prove-stages complains about --keys, whichever
  // comes first on the line. With no mode option the window game is assumed.
  const Case cases[] = {
      {{"--seeds", "3"}, "--seeds is not for the window game: it is for the stage proof (--prove-stages)"},
      {{"--speed", "2"}, "--speed is not for the window game: it is for a replay (--replay FILE)"},
      {{"--speed", "2", "--record", "r"}, "--speed is not for the window game"},
      {{"--joystick"}, "--joystick is not for the window game: it is for a scripted run (--script FILE)"},
      {{"--script", "s", "--autoplay"}, "--autoplay is not for a scripted run (--script FILE): it is for the window game"},
      {{"--script", "s", "--trace", "t"}, "--trace is not for a scripted run (--script FILE): it is for a replay (--replay FILE) or the window game"},
      {{"--script", "s", "--speed", "2"}, "--speed is not for a scripted run"},
      {{"--script", "s", "--seeds", "2"}, "--seeds is not for a scripted run"},
      {{"--script", "s", "--prove-stages"}, "--prove-stages is not for a scripted run"},
      {{"--prove-stages", "--record", "r"}, "--record is not for the stage proof (--prove-stages): it is for the window game"},
      {{"--prove-stages", "--seed", "1"}, "--seed is not for the stage proof"},
      {{"--prove-stages", "--joystick"}, "--joystick is not for the stage proof"},
      {{"--replay", "r", "--record", "s"}, "--record is not for a replay (--replay FILE)"},
      {{"--replay", "r", "--autoplay"}, "--autoplay is not for a replay"},
      {{"--replay", "r", "--seed", "1"}, "--seed is not for a replay"},
      {{"--replay", "r", "--progress", "1,1"}, "--progress is not for a replay"},
      {{"--replay", "r", "--seeds", "2"}, "--seeds is not for a replay"},
      {{"--replay", "r", "--script", "s"}, "--replay is not for a scripted run (--script FILE): it is for a replay (--replay FILE)"},
      {{"--keys", "--script", "s"}, "--keys is not for a scripted run"},
      {{"--keys", "--seed", "1"}, "--seed is not for the keys listing (--keys): it is for a scripted run (--script FILE) or the window game"},
      {{"--keys", "--progress", "1,1"}, "--progress is not for the keys listing"},
      {{"--keys", "--record", "r"}, "--record is not for the keys listing"},
      {{"--keys", "--replay", "r"}, "--replay is not for the keys listing"},
      {{"--keys", "--trace", "t"}, "--trace is not for the keys listing"},
      {{"--keys", "--autoplay"}, "--autoplay is not for the keys listing"},
      {{"--keys", "--prove-stages"}, "--keys is not for the stage proof"},
      {{"--data", ""}, "--data takes a folder, not an empty name"},
  };
  for (const Case& c : cases) {
    try {
      // The parsed result is dropped, since only the exception matters here.
      ParseCommandLine(c.args);
      // Reached only when nothing was thrown. Without it a command line that is wrongly accepted
      // would pass unnoticed.
      ADD_FAILURE() << c.message << ": taken";
    } catch (const CommandLineError& error) {
      // Searching for a part of the text lets the short rows check just the option and the mode,
      // while the long ones also pin the list of modes that do use the option.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // What each mode does use.
  for (const auto& fine : std::vector<std::vector<std::string>>{
           {"--seed", "1", "--data", "d", "--progress", "1,1", "--autoplay", "--record", "r", "--trace", "t"},
           {"--replay", "r", "--speed", "2", "--data", "d", "--trace", "t"},
           {"--script", "s", "--seed", "1", "--data", "d", "--progress", "1,1", "--joystick"},
           {"--prove-stages", "--seeds", "2", "--data", "d"}, {"--keys", "--data", "d"},
           {"--help", "--script", "s"}, {"--version", "--prove-stages"}})
    EXPECT_NO_THROW(ParseCommandLine(fine)) << fine[0];
}

}  // namespace
}  // namespace koromu
