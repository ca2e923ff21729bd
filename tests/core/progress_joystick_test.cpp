// The joystick: positions and buttons to keys, the repeat counter, failed reads.
#include <gtest/gtest.h>

#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "input/joystick.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

// The middle of 0 to 65535, well inside the dead zone of 0x6000 to 0xC000, which is 24576 to
// 49152.
constexpr int32_t kCentre = 32767;

struct PositionCase {
  int32_t x, y, buttons;
  // 0 stands for no key.
  int16_t key;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << "x " << c.x << " y " << c.y << " buttons " << c.buttons << " -> " << c.key;
}

class JoystickPosition : public ::testing::TestWithParam<PositionCase> {};

// JoystickKey turns one reading into one key and needs no game. With x 65535, y 0 and buttons 3,
// right, up and both buttons compete, and button 2 wins with VK_X. An x of -1 counts as left;
// taken as unsigned it would be far to the right.
TEST_P(JoystickPosition, GivesAtMostOneKey) {
  JoyInfoEx info;
  info.dwXpos = GetParam().x;
  info.dwYpos = GetParam().y;
  info.dwButtons = GetParam().buttons;
  EXPECT_EQ(JoystickKey(info), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JoystickPosition,
    ::testing::Values(
        PositionCase{kCentre, kCentre, 0, 0}, PositionCase{kCentre, 0, 0, VK_UP},
        PositionCase{kCentre, 65535, 0, VK_DOWN}, PositionCase{0, kCentre, 0, VK_LEFT},
        PositionCase{65535, kCentre, 0, VK_RIGHT}, PositionCase{kCentre, kCentre, 1, VK_Z},
        PositionCase{kCentre, kCentre, 2, VK_X},
        // the dead zone's edges belong to it
        PositionCase{0x6000, 0x6000, 0, 0}, PositionCase{0xC000, 0xC000, 0, 0},
        PositionCase{0x5FFF, kCentre, 0, VK_LEFT}, PositionCase{0xC001, kCentre, 0, VK_RIGHT},
        PositionCase{kCentre, 0x5FFF, 0, VK_UP}, PositionCase{kCentre, 0xC001, 0, VK_DOWN},
        // priorities: buttons over the stick, button 2 over button 1, horizontal over vertical
        PositionCase{0, 0, 0, VK_LEFT}, PositionCase{65535, 65535, 0, VK_RIGHT},
        PositionCase{0, kCentre, 1, VK_Z}, PositionCase{65535, 0, 3, VK_X},
        // buttons beyond the second are not read; positions compare as signed numbers
        PositionCase{kCentre, kCentre, 4 | 8 | 16, 0}, PositionCase{-1, kCentre, 0, VK_LEFT},
        PositionCase{kCentre, -100000, 0, VK_UP}));

TEST(JoystickProbe, EnablesThePollOnlyWhenAJoystickAnswers) {
  for (bool present : {false, true}) {
    HeadlessToolkit tk({"/nonexistent/", 1, present});
    Game game(tk);
    // Progress is handed over because the data folder named above does not exist.
    game.ProgressOverride = Progress{};
    game.Form_Load();
    EXPECT_EQ(game.JoyEnabled, present);
  }
}

// Passing 1 for from skips the state after start-up, leaving one value for each traced command or
// tick.
std::vector<int> JoyRepeats(const ScriptResult& result, size_t from) {
  std::vector<int> values;
  for (size_t i = from; i < result.lines.size(); ++i) values.push_back(result.lines[i]["JoyRepeat"].get<int>());
  return values;
}

// Ticks (counted from 1) on which a command reached the title menu: it answers each with sound 0.
std::vector<int> CommandTicks(const ScriptResult& result) {
  std::vector<int> ticks;
  // An index equals a tick only in scripts without key lines: a key adds a trace line of its own,
  // while joy and joyfail add none. The whole output must be this one sound, so a tick that sends
  // anything more is not counted.
  for (size_t i = 1; i < result.lines.size(); ++i)
    if (result.lines[i]["out"] == nlohmann::json::array({"se 0"})) ticks.push_back(static_cast<int>(i));
  return ticks;
}

// Stage 3 gives the title its three lines, on which the expected cursor values rest; from progress
// 0,1 one Down and Space already open the option menu.
const std::vector<std::string> kWithJoystick = {"--seed", "1", "--progress", "3,1", "--joystick"};

TEST(JoystickRepeat, CountsFiveDownToOneAndRestartsOnlyWhenReleased) {
  DataDir data;
  const auto result = RunScript("joy 32767 65535 0\ntick 7\njoy 32767 32767 0\ntick\njoy 0 32767 0\ntick 2\n", data,
                                kWithJoystick);
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.lines[0]["JoyRepeat"], 0);
  // Seven ticks held give 5 down to 1 and then stay at 1, so 0 is left to mean released. The
  // centred tick gives that 0, and the next push starts again at 5.
  EXPECT_EQ(JoyRepeats(result, 1), (std::vector<int>{5, 4, 3, 2, 1, 1, 1, 0, 5, 4}));
}

TEST(JoystickRepeat, AHeldDirectionActsAtOnceThenAfterFourQuietTicksOnEveryTick) {
  DataDir data;
  const auto result = RunScript("joy 32767 65535 0\ntick 8\n", data, kWithJoystick);
  ASSERT_EQ(result.status, 0) << result.errors;
  // A command goes out when the count before the tick is 0 or 1. Tick 1 finds 0 and sets 5, ticks
  // 2 to 5 count down to 1, and from tick 6 on each tick finds 1.
  EXPECT_EQ(CommandTicks(result), (std::vector<int>{1, 6, 7, 8}));
  // Down walks the cursor over the three lines: 1, then 2, 0, 1.
  EXPECT_EQ(result.lines[1]["TitleCursor"], 1);
  EXPECT_EQ(result.lines[5]["TitleCursor"], 1);
  EXPECT_EQ(result.lines[8]["TitleCursor"], 1);
  EXPECT_EQ(result.lines[7]["TitleCursor"], 0);
}

TEST(JoystickRepeat, SwingingAcrossWithoutTheCentreKeepsTheCount) {
  DataDir data;
  // Left at once (cursor 0 -> 2), then Right held from the third tick: it waits for the count.
  const auto result = RunScript("joy 0 32767 0\ntick 2\njoy 65535 32767 0\ntick 4\n", data, kWithJoystick);
  ASSERT_EQ(result.status, 0) << result.errors;
  // Only the centre clears the count, so changing direction is no new press: Left leaves 4 after
  // tick 2, Right counts 3, 2, 1 in ticks 3 to 5 and acts in tick 6.
  EXPECT_EQ(CommandTicks(result), (std::vector<int>{1, 6}));
  EXPECT_EQ(result.lines[1]["TitleCursor"], 2);
  EXPECT_EQ(result.lines[5]["TitleCursor"], 2);
  EXPECT_EQ(result.lines[6]["TitleCursor"], 0);
}

TEST(JoystickRepeat, AFailedReadDoesNothingAndKeepsTheCount) {
  DataDir data;
  const auto result =
      RunScript("joy 0 32767 0\ntick 2\njoyfail\ntick 3\njoy 0 32767 0\ntick 4\n", data, kWithJoystick);
  ASSERT_EQ(result.status, 0) << result.errors;
  // A failed read is not a centred stick. Taken as one, it would set the count to 0 and Left would
  // act again at tick 6; instead the 4 waits for three ticks and the next command comes at tick 9.
  EXPECT_EQ(JoyRepeats(result, 1), (std::vector<int>{5, 4, 4, 4, 4, 3, 2, 1, 1}));
  EXPECT_EQ(CommandTicks(result), (std::vector<int>{1, 9}));
  for (int tick = 3; tick <= 5; ++tick) EXPECT_EQ(result.lines[tick]["TitleCursor"], 2);
}

// A window recording made while no pad was there has joyfail lines; a run without a joystick
// takes them and plays as if they were not there.
TEST(JoystickFail, WithoutAJoystickTheLineIsTakenAndChangesNothing) {
  DataDir data;
  const std::vector<std::string> args = {"--seed", "3", "--progress", "0,1"};
  const auto with = RunScript("joyfail\nkey 40\ntick 2\njoyfail\nkey 32\ntick 3\njoyfail\n", data, args);
  const auto without = RunScript("key 40\ntick 2\nkey 32\ntick 3\n", data, args);
  ASSERT_EQ(with.status, 0) << with.errors;
  EXPECT_EQ(with.errors, "");
  // The start, two keys and five ticks make 8 lines; the three joyfail lines add none, which lets
  // the two traces be compared whole.
  EXPECT_EQ(with.lines.size(), 8u);
  EXPECT_EQ(with.trace, without.trace);
  EXPECT_EQ(with.last()["State"], OptionMenu) << "the keys reached the game";
}

TEST(JoystickRepeat, ACentredStickWithoutButtonsSendsNothing) {
  DataDir data;
  // 24576 and 49152 are the dead zone's two edges, and 4 is the third button, which is not read.
  const auto result = RunScript("joy 24576 49152 4\ntick 3\n", data, kWithJoystick);
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(JoyRepeats(result, 1), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(CommandTicks(result).empty());
}

TEST(JoystickButtons, ButtonOneEndsTheStageIntroWithinTheSameTick) {
  DataDir data;
  data.writeStages("1,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  // Space starts the stage and the first tick leaves the intro standing, so it is button 1, acting
  // as Z, that ends it in the second tick.
  const auto result = RunScript("key 32\ntick\njoy 32767 32767 1\ntick\n", data, kWithJoystick);
  ASSERT_EQ(result.status, 0) << result.errors;
  ASSERT_EQ(result.lines[1]["State"], StageIntro);
  EXPECT_EQ(result.lines[2]["State"], StageIntro);
  EXPECT_EQ(result.lines[3]["State"], Settling);
}

}  // namespace
}  // namespace koromu::test
