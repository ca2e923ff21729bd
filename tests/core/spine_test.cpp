// Start-up, the trace format, the random generator and the script reader.
#include <gtest/gtest.h>

#include <regex>

#include "game/random.h"
#include "headless/headless_toolkit.h"
#include "modes/script_reader.h"
#include "modes/trace.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

TEST(RandomGenerator, MatchesSplitMix64ReferenceOutputs) {
  // The published reference outputs of SplitMix64 started from state 0.
  SplitMix64 random;
  random.seed(0);
  EXPECT_EQ(random.nextBits(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(random.nextBits(), 0x6E789E6AA1B965F4ull);
  // Three outputs in a row also check how the state advances between calls, not just the mixing of
  // one value.
  EXPECT_EQ(random.nextBits(), 0x06C45D188009454Full);
}

TEST(RandomGenerator, RealsUseTheTop53Bits) {
  SplitMix64 random;
  random.seed(0);
  // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. The divisor is 2 to
  // the 53rd, so results lie from 0 up to but not including 1.
  EXPECT_DOUBLE_EQ(random.next(), static_cast<double>(0xE220A8397B1DCDAFull >> 11) / 9007199254740992.0);
}

TEST(Trace, KeysComeInTheFixedOrderWithoutSpaces) {
  DataDir data;
  // An empty script still prints the load line, so the trace is a single JSON object that can be
  // parsed whole below.
  const auto result = RunScript("", data, {"--seed", "7", "--progress", "0,1"});
  ASSERT_EQ(result.status, 0);
  ASSERT_EQ(result.lines.size(), 1u);
  const std::vector<std::string> expected = {
      "n", "ev", "State", "StateTimer", "Stage", "ContinueStage", "Score", "HiScore", "Chain", "Remaining",
      "Cleared", "Paused", "ShowNext", "GarbageCounter", "PivotX", "PivotY", "PivotColor", "ChildX", "ChildY",
      "ChildColor", "Rotation", "DropCounter", "NextPivotColor", "NextChildColor", "Settings", "FieldLeft",
      "FieldRight", "TitleCursor", "OptionCursor", "Options", "Zoom", "EndingPattern", "JoyRepeat", "LbStage",
      "LbScore", "LbHiScore", "LbClear", "LbMofu", "ImgMofu", "ClearTime", "Board", "out"};
  std::vector<std::string> keys;
  // The parsed lines use nlohmann::json, which sorts its keys, so the raw trace is parsed again
  // with the type that keeps them as printed.
  const auto ordered = nlohmann::ordered_json::parse(result.trace);
  for (const auto& item : ordered.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, expected);
  // The 16 rows are y from -3 to 12, the offset that Cell adds.
  EXPECT_EQ(result.lines[0]["Board"].size(), 16u);
}

TEST(Trace, RawLineHasNoBlanksAndPlainBooleans) {
  DataDir data;
  const std::string line = RunScript("", data, {"--seed", "1", "--progress", "0,1"}).trace;
  EXPECT_EQ(line.rfind("{\"n\":0,\"ev\":\"load\",\"State\":0,\"StateTimer\":0,", 0), 0u) << line;
  // Quoted text may rightly hold blanks, so each string is emptied before the search for spaces
  // between tokens.
  const std::string outsideStrings = std::regex_replace(line, std::regex("\"[^\"]*\""), "\"\"");
  EXPECT_EQ(outsideStrings.find(' '), std::string::npos) << outsideStrings;
  EXPECT_NE(line.find("\"ShowNext\":true"), std::string::npos);
  EXPECT_NE(line.find("\"ImgMofu\":null"), std::string::npos);
  EXPECT_NE(line.find("\"ClearTime\":\"\""), std::string::npos);
}

TEST(StartUp, EntersTheTitleWithItsMusicAndARandomBoard) {
  DataDir data;
  const auto a = RunScript("", data, {"--seed", "42", "--progress", "0,1"});
  const auto b = RunScript("", data, {"--seed", "42", "--progress", "0,1"});
  const auto c = RunScript("", data, {"--seed", "43", "--progress", "0,1"});
  const auto& load = a.last();
  EXPECT_EQ(load["State"], 0);
  EXPECT_EQ(load["out"], nlohmann::json::array({"bgm 0"}));
  EXPECT_EQ(load["Options"], nlohmann::json::array({0, 2, 2, 2, 4, 0, 0, 0}));
  EXPECT_EQ(load["LbScore"], "0");
  // Starts at row 0, leaving the three rows above it out of the colour check.
  for (int y = 0; y <= 12; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_GE(Cell(load, x, y), 8);
      EXPECT_LE(Cell(load, x, y), 15);
    }
  EXPECT_EQ(a.last()["Board"], b.last()["Board"]) << "the same seed gives the same title board";
  EXPECT_NE(a.last()["Board"], c.last()["Board"]);
}

TEST(StartUp, TitleTicksChangeNothing) {
  DataDir data;
  const auto result = RunScript("tick 3\n", data, {"--seed", "5", "--progress", "0,1"});
  // "tick 3" prints one line per tick, not one for the whole command; with the load line as number
  // 0 that makes four.
  ASSERT_EQ(result.lines.size(), 4u);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(result.lines[i]["ev"], "tick");
    EXPECT_EQ(result.lines[i]["n"], i);
    EXPECT_EQ(result.lines[i]["Board"], result.lines[0]["Board"]);
    EXPECT_EQ(result.lines[i]["out"], nlohmann::json::array());
  }
}

TEST(Script, CommentsAndBlankLinesAreSkippedAndCrLfIsAccepted) {
  DataDir data;
  const auto result = RunScript("# a comment\n\n   # indented comment\r\ntick\r\n  tick   2  \n", data,
                                {"--seed", "1", "--progress", "0,1"});
  EXPECT_EQ(result.status, 0) << result.errors;
  // One load line, one for the bare tick and two for "tick   2"; the comments and the blank line
  // add none.
  EXPECT_EQ(result.lines.size(), 4u);
}

TEST(Script, CloseEndsTheRunWithExit) {
  DataDir data;
  const auto result = RunScript("close\ntick\n", data, {"--seed", "1", "--progress", "0,1"});
  EXPECT_EQ(result.status, 0);
  // Load and close only: the tick after close is never run.
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.last()["ev"], "close");
  const auto& out = result.last()["out"];
  // Stops the test before back() could be called on an empty array.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "exit");
}

TEST(Trace, StringsWithControlCharactersStayValidJson) {
  HeadlessToolkit tk({"./", 1, false});
  Game game(tk);
  // The length of 17 is needed because the literal holds a zero byte, where a plain conversion
  // would stop and lose "end". The tail adds characters beyond ASCII.
  const std::string awkward = std::string("a\nb\tc\x01\x1F\"q\"\\ \x7F\0end", 17) + "えいっ！";
  const std::string line = TraceLine(game, 0, awkward, {awkward, "se 3"});
  // Where char is signed, UTF-8 bytes from 0x80 up are negative and would fail the comparison
  // without the cast.
  for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control character in " << line;
  const auto parsed = nlohmann::json::parse(line);
  EXPECT_EQ(parsed["ev"], awkward);
  EXPECT_EQ(parsed["out"], (std::vector<std::string>{awkward, "se 3"}));
}

TEST(ScriptReader, KeyCodesAreOneTo255) {
  for (int code : {1, 13, 255}) {
    const ScriptEvent event = ParseScriptLine("key " + std::to_string(code));
    EXPECT_EQ(event.kind, ScriptEvent::Kind::Key) << code;
    EXPECT_EQ(event.key, code);
  }
  // The qualified name means the exception, not the test fixture of the same name declared further
  // down.
  for (const char* refused : {"key 0", "key 256", "key -1"}) EXPECT_THROW(ParseScriptLine(refused), koromu::BadScriptLine) << refused;
}

struct BadLineCase {
  std::string script;
  // Counts the load line too: "tick" followed by a bad line gives 2, and a bad first line gives 1.
  int tracedBefore;  // trace lines printed before the bad line stops the run
  std::string message;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter, here as the
// quoted script with its line breaks escaped.
void PrintTo(const BadLineCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.script); }

class BadScriptLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(BadScriptLine, StopsWithStatus2NamingTheLine) {
  DataDir data;
  const auto& c = GetParam();
  const auto result = RunScript(c.script, data, {"--seed", "1", "--progress", "0,1"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(static_cast<int>(result.lines.size()), c.tracedBefore);
  // The message need only occur somewhere in the error text, so a case can check the line number,
  // the offending word or the option named.
  EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptLine,
    ::testing::Values(BadLineCase{"tick\njump\n", 2, "script line 2:"}, BadLineCase{"key 0\n", 1, "line 1:"},
                      BadLineCase{"key 256\n", 1, "key code"}, BadLineCase{"key\n", 1, "line 1:"},
                      BadLineCase{"key 3x\n", 1, "'3x'"}, BadLineCase{"tick 0\n", 1, "tick count"},
                      BadLineCase{"tick -1\n", 1, "tick count"}, BadLineCase{"\n\ntick 1 2\n", 1, "line 3:"},
                      BadLineCase{"joy 1 2 3\n", 1, "--joystick"},
                      BadLineCase{"close now\n", 1, "line 1:"}));

}  // namespace
}  // namespace koromu::test
