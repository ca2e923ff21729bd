// The command line and its strict decimal numbers.
#include <gtest/gtest.h>

#include <limits>

#include "app/command_line.h"
#include "toolkit/numbers.h"

namespace koromu {
namespace {

TEST(Numbers, AreDigitsOnlyAndInsideTheirRange) {
  struct Case {
    const char* text;
    uint64_t max;
    std::optional<uint64_t> value;
  };
  for (const Case& c : {Case{"0", 2, 0}, Case{"2", 2, 2}, Case{"3", 2, std::nullopt}, Case{"9", 8, std::nullopt},
                        Case{"255", 255, 255}, Case{"256", 255, std::nullopt}, Case{"", 255, std::nullopt},
                        Case{" 1", 255, std::nullopt}, Case{"+1", 255, std::nullopt},
                        Case{"18446744073709551615", std::numeric_limits<uint64_t>::max(), UINT64_MAX},
                        Case{"18446744073709551616", std::numeric_limits<uint64_t>::max(), std::nullopt}})
    EXPECT_EQ(ParseUnsigned(c.text, c.max), c.value) << c.text;
  EXPECT_EQ(ParseSigned("-32768", -32768, 32767), -32768);
  EXPECT_EQ(ParseSigned("-32769", -32768, 32767), std::nullopt);
  EXPECT_EQ(ParseSigned("-", -5, 5), std::nullopt);
}

TEST(CommandLine, ReadsEveryOptionAndRefusesWhatDoesNotFit) {
  const CommandLine line = ParseCommandLine({"--prove-stages", "--seeds", "3", "--data", "/x"});
  EXPECT_TRUE(line.proveStages);
  EXPECT_EQ(line.seeds, 3);
  EXPECT_EQ(line.dataDir, "/x");
  EXPECT_TRUE(ParseCommandLine({"--autoplay"}).autoplay);
  EXPECT_EQ(ParseCommandLine({"--progress", "9,7"}).progress->Zoom, 1);
  const CommandLine recorded = ParseCommandLine({"--record", "r.txt", "--autoplay", "--trace", "t.json"});
  EXPECT_EQ(recorded.record, "r.txt");
  EXPECT_EQ(recorded.trace, "t.json");
  EXPECT_EQ(ParseCommandLine({"--replay", "r.txt"}).replay, "r.txt");
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
  EXPECT_FALSE(ParseCommandLine({"--autoplay"}).help || ParseCommandLine({"--autoplay"}).version);
  for (int speed : {1, 2, 4, 8})
    EXPECT_EQ(ParseCommandLine({"--replay", "r.txt", "--speed", std::to_string(speed)}).speed, speed);
  EXPECT_EQ(ParseCommandLine({"--replay", "r.txt"}).speed, std::nullopt);
  const CommandLine keys = ParseCommandLine({"--keys", "--data", "/x"});
  EXPECT_TRUE(keys.keys);
  EXPECT_EQ(keys.dataDir, "/x");
  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--seeds", "0"}, {"--seed"}, {"--progress", "256,1"}, {"--joystick"}, {"--script", "s", "--autoplay"},
           {"--what"}, {"--replay", "r", "--record", "s"}, {"--replay", "r", "--seed", "1"},
           {"--replay", "r", "--progress", "1,1"}, {"--replay", "r", "--autoplay"}, {"--script", "s", "--trace", "t"},
           {"--prove-stages", "--record", "r"}, {"--replay", "r", "--speed", "3"}, {"--replay", "r", "--speed", "0"},
           {"--replay", "r", "--speed", "16"}, {"--replay", "r", "--speed", "+2"}, {"--replay", "r", "--speed"},
           {"--speed", "2"}, {"--speed", "2", "--record", "r"}, {"--script", "s", "--speed", "2"},
           {"--keys", "--script", "s"}, {"--keys", "--seed", "1"}, {"--keys", "--progress", "1,1"},
           {"--keys", "--record", "r"}, {"--keys", "--replay", "r"}, {"--keys", "--trace", "t"},
           {"--keys", "--autoplay"}, {"--keys", "--prove-stages"}})
    EXPECT_THROW(ParseCommandLine(bad), CommandLineError) << bad[0];
}

}  // namespace
}  // namespace koromu
