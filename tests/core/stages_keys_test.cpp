// The key handler: rewritten keys, Esc, F2, F3, the title menu, the intro and the option menu.
#include <gtest/gtest.h>

#include "game/key_codes.h"
#include "game/states.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

using nlohmann::json;

// Two playable stages and a record with ClearType 0, which ends the list. A continue stage of 3
// therefore leads from the title straight to the ending, which the F3 and Esc tests rely on.
const char* kList = "20,4,4,20,6,0,0\n30,3,4,20,6,0,0\n0,0,0,0,0,0,0\n";

// Runs a script from a fresh start with a fixed seed. The first number in progress is the continue
// stage, and 0 means there is none. A failed run is reported here, but its result still goes back
// to the caller.
ScriptResult Play(const std::string& script, const std::string& progress = "0,1") {
  DataDir data;
  data.writeStages(kList);
  auto result = RunScript(script, data, {"--seed", "21", "--progress", progress});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result;
}

// Every key gets its own line with a final line break, so the results can be joined to each other
// and to "tick\n" without a separator. An empty list gives an empty script.
std::string Keys(std::initializer_list<int> keys) {
  std::string script;
  for (int k : keys) script += "key " + std::to_string(k) + "\n";
  return script;
}

// The title cursor after each key, starting from line 0.
std::vector<int> TitleCursorWalk(std::initializer_list<int> keys, const std::string& progress) {
  const auto result = Play(Keys(keys), progress);
  std::vector<int> cursors;
  for (size_t i = 1; i < result.lines.size(); ++i) {
    cursors.push_back(result.lines[i]["TitleCursor"]);
    EXPECT_EQ(result.lines[i]["out"], json::array({"se 0"}));
  }
  return cursors;
}

TEST(TitleMenu, SkipsTheContinueLineWithoutAContinueStage) {
  EXPECT_EQ(TitleCursorWalk({VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_UP, VK_LEFT}, "0,1"),
            (std::vector<int>{2, 0, 2, 0, 2, 0}));
}

TEST(TitleMenu, VisitsEveryLineWithAContinueStage) {
  EXPECT_EQ(TitleCursorWalk({VK_DOWN, VK_RIGHT, VK_DOWN, VK_UP, VK_LEFT, VK_UP}, "4,1"),
            (std::vector<int>{1, 2, 0, 2, 1, 0}));
}

TEST(TitleMenu, SpaceStartsTheChosenLine) {
  struct Case {
    std::string script;
    int state, stage;
  };
  const Case cases[] = {
      {"key 32\n", StageIntro, 1},
      {"key 40\nkey 32\n", StageIntro, 2},  // continue from stage 2
      {"key 38\nkey 32\n", OptionMenu, 0},
  };
  for (const Case& c : cases) {
    const auto line = Play(c.script, "2,1").last();
    EXPECT_EQ(line["State"], c.state) << c.script;
    EXPECT_EQ(line["Stage"], c.stage) << c.script;
    EXPECT_EQ(line["out"][0], "se 0") << "the key sound comes first";
  }
  EXPECT_EQ(Play("key 38\nkey 32\n").last()["out"], json::array({"se 0", "bgm 1"}));
}

TEST(KeyRewriting, EnterZAndXConfirmLikeSpaceOutsideFalling) {
  for (int key : {VK_RETURN, VK_Z, VK_X}) {
    const auto line = Play(Keys({key})).last();
    EXPECT_EQ(line["State"], StageIntro) << key;
    // The key alone does not finish the intro; it takes the following tick to reach Settling.
    const auto intro = Play(Keys({VK_SPACE, key}) + "tick\n").last();
    EXPECT_EQ(intro["State"], Settling) << "ends the intro: " << key;
  }
}

TEST(KeyRewriting, KeypadDigitsSteerTheMenus) {
  struct Case {
    int key;
    int cursor;  // title cursor from line 0 with a continue stage
  };
  // Codes 96 to 105 are keypad 0 to 9, so 0, 2, 3 and 6 step forward while 1, 4, 5 and 8 step
  // back. The continue stage matters: with three lines a step forward from 0 ends on 1 and a step
  // back on 2, but with two lines both would end on 2.
  const Case title[] = {{96, 1}, {98, 1}, {99, 1}, {102, 1}, {97, 2}, {100, 2}, {101, 2}, {104, 2}};
  for (const Case& c : title) EXPECT_EQ(Play(Keys({c.key}), "3,1").last()["TitleCursor"], c.cursor) << c.key;
  // On the option menu: keypad 2 moves down to the colour line, keypad 6 and 4 change its value.
  const auto line = Play(Keys({VK_UP, VK_SPACE, 98, 102, 102, 100})).last();
  EXPECT_EQ(line["OptionCursor"], 1);
  // The colour line starts at index 2: two steps right make it 4 and one step left makes it 3.
  EXPECT_EQ(line["Options"][1], 3);
  EXPECT_EQ(Play(Keys({VK_UP, VK_SPACE, 104})).last()["OptionCursor"], 7);
}

TEST(KeyRewriting, UnknownKeysDoNothingAtAll) {
  const auto result = Play(Keys({VK_UP, VK_SPACE, 65, 12}));
  for (size_t i = 3; i < result.lines.size(); ++i) {
    EXPECT_EQ(result.lines[i]["out"], json::array());
    EXPECT_EQ(result.lines[i]["Options"], result.lines[2]["Options"]);
    EXPECT_EQ(result.lines[i]["OptionCursor"], 0);
  }
}

// Opens the option menu, then runs the keys.
nlohmann::json OnOptions(std::initializer_list<int> keys) {
  // Up wraps from the title's first line to its last, the option menu. Only the final trace line
  // is returned, so its "out" holds what the last key caused and not the music that opening the
  // menu started.
  std::string script = Keys({VK_UP, VK_SPACE}) + Keys(keys);
  return Play(script).last();
}

TEST(OptionMenu, CursorAndValuesWrapBothWays) {
  EXPECT_EQ(OnOptions({VK_UP})["OptionCursor"], 7);
  EXPECT_EQ(OnOptions({VK_UP, VK_DOWN})["OptionCursor"], 0);
  std::initializer_list<int> eightDowns = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN};
  EXPECT_EQ(OnOptions(eightDowns)["OptionCursor"], 0);
  // Width line: from the default index 4 down to 0, then once more to 12.
  const auto width = OnOptions({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT});
  // Comparing the whole array also shows that the steps on the width line left the other seven
  // values at their defaults.
  EXPECT_EQ(width["Options"], json::array({0, 2, 2, 2, 12, 0, 0, 0}));
  // Clear line: Left on 0 gives 15, Right on 15 gives 0.
  EXPECT_EQ(OnOptions({VK_LEFT})["Options"][0], 15);
  EXPECT_EQ(OnOptions({VK_LEFT, VK_RIGHT})["Options"][0], 0);
  // Every line's count, by walking right from 0 around to 0 again.
  const int counts[] = {16, 7, 7, 7, 13, 5, 8, 6};
  const int defaults[] = {0, 2, 2, 2, 4, 0, 0, 0};
  for (int line = 0; line < 8; ++line) {
    std::string script = Keys({VK_UP, VK_SPACE});
    for (int i = 0; i < line; ++i) script += Keys({VK_DOWN});
    // One press short of a full round must stop just before the default, and one more must reach
    // it. For the width line, 12 presses from index 4 give 16 % 13 = 3, and the 13th gives 4
    // again.
    for (int i = 0; i < counts[line] - 1; ++i) script += Keys({VK_RIGHT});
    const auto last = Play(script).last();
    EXPECT_EQ(last["Options"][line], (defaults[line] + counts[line] - 1) % counts[line]) << "line " << line;
    EXPECT_EQ(Play(script + Keys({VK_RIGHT})).last()["Options"][line], defaults[line]) << "line " << line;
  }
}

TEST(OptionMenu, OnlyTheMusicLineRestartsTheMusic) {
  EXPECT_EQ(OnOptions({VK_UP, VK_RIGHT})["out"], json::array({"se 0", "bgm 2"}));
  EXPECT_EQ(OnOptions({VK_UP, VK_LEFT})["out"], json::array({"se 0", "bgm 6"}));
  EXPECT_EQ(OnOptions({VK_RIGHT})["out"], json::array({"se 0"}));
  EXPECT_EQ(OnOptions({VK_DOWN})["out"], json::array({"se 0"}));
}

TEST(OptionMenu, SpaceMakesTheSevenSettingsFromTheLines) {
  EXPECT_EQ(OnOptions({VK_SPACE})["Settings"], json::array({0, 4, 4, 20, 6, 0, 0}));
  struct Case {
    int line, steps;  // Right presses on the line, from its default
    int field, value;
  };
  const Case cases[] = {
      {0, 1, 0, 10},  {0, 2, 0, 11},  {0, 3, 0, 1},   {0, 11, 0, 9}, {0, 12, 0, 30}, {0, 13, 0, 50},
      {0, 14, 0, 100}, {0, 15, 0, 200}, {1, 4, 1, 8},  {1, 5, 1, 2},  {2, 4, 2, 8},   {2, 6, 2, 3}, {3, 5, 3, 80},
      {3, 6, 3, 40},  {3, 1, 3, 10},  {3, 2, 3, 5},   {3, 3, 3, 3},  {3, 4, 3, 1},   {4, 8, 4, 14},
      {4, 9, 4, 2},   {5, 4, 5, 4},   {6, 7, 6, 7},
  };
  for (const Case& c : cases) {
    std::string script = Keys({VK_UP, VK_SPACE});
    for (int i = 0; i < c.line; ++i) script += Keys({VK_DOWN});
    for (int i = 0; i < c.steps; ++i) script += Keys({VK_RIGHT});
    const auto line = Play(script + Keys({VK_SPACE})).last();
    // An original game has no intro: Space on the menu leads directly to Settling.
    EXPECT_EQ(line["State"], Settling);
    EXPECT_EQ(line["Settings"][c.field], c.value) << "line " << c.line << " +" << c.steps;
    EXPECT_EQ(line["out"], json::array({"se 0"}));
  }
}

TEST(GlobalKeys, F2SwapsTheZoomEverywhereWithoutSound) {
  for (const std::string& before : {std::string(), Keys({VK_SPACE}), Keys({VK_UP, VK_SPACE})}) {
    const auto result = Play(before + Keys({VK_F2, VK_F2}));
    const auto& lines = result.lines;
    // The checks below count back three lines from the end, to the state before the first F2, so a
    // shorter trace must stop the test here.
    ASSERT_GE(lines.size(), 3u) << result.errors;
    EXPECT_EQ(lines[lines.size() - 2]["Zoom"], 2);
    EXPECT_EQ(lines.back()["Zoom"], 1);
    EXPECT_EQ(lines.back()["out"], json::array());
    EXPECT_EQ(lines.back()["State"], lines[lines.size() - 3]["State"]);
  }
}

TEST(GlobalKeys, F3PausesOnlyInPlay) {
  // Not in the title, the intro, the option menu, or the ending.
  const std::string outsidePlay[] = {"", Keys({VK_SPACE}), Keys({VK_UP, VK_SPACE}), Keys({VK_DOWN, VK_SPACE})};
  for (const auto& before : outsidePlay) {
    // The continue stage 3 is what makes Down and Space open the ending; the other three scripts
    // do not depend on it.
    const auto line = Play(before + Keys({VK_F3}), "3,1").last();
    EXPECT_EQ(line["Paused"], false);
    EXPECT_EQ(line["out"], json::array());
  }
  // An original game starts in Settling: F3 pauses and unpauses it with a sound each time.
  const auto result = Play(Keys({VK_UP, VK_SPACE, VK_SPACE, VK_F3, VK_F3}));
  const auto& paused = result.lines[result.lines.size() - 2];
  EXPECT_EQ(paused["State"], Settling);
  EXPECT_EQ(paused["Paused"], true);
  EXPECT_EQ(paused["out"], json::array({"se 0"}));
  EXPECT_EQ(result.last()["Paused"], false);
}

TEST(GlobalKeys, EscGoesBackByModeWithTheKeySound) {
  struct Case {
    std::string name, before;
    int to;
    std::vector<std::string> out;
  };
  // The expected music tells where Esc has led: bgm 0 belongs to the title and bgm 1 to the option
  // menu. An original game goes back only one step, to the menu it was started from, and a pause
  // is lifted on the way.
  const Case cases[] = {
      {"option menu", Keys({VK_UP, VK_SPACE}), Title, {"se 0", "bgm 0"}},
      {"stage intro", Keys({VK_SPACE}), Title, {"se 0", "bgm 0"}},
      {"stage settling", Keys({VK_SPACE, VK_SPACE}) + "tick\n", Title, {"se 0", "bgm 0"}},
      {"ending", Keys({VK_DOWN, VK_SPACE}), Title, {"se 0", "bgm 0"}},
      {"original game", Keys({VK_UP, VK_SPACE, VK_SPACE}), OptionMenu, {"se 0", "bgm 1"}},
      {"paused original game", Keys({VK_UP, VK_SPACE, VK_SPACE, VK_F3}), OptionMenu, {"se 0", "bgm 1"}},
  };
  for (const Case& c : cases) {
    const auto line = Play(c.before + Keys({VK_ESCAPE}), "3,1").last();
    EXPECT_EQ(line["State"], c.to) << c.name;
    EXPECT_EQ(line["Paused"], false) << c.name;
    EXPECT_EQ(line["out"], json(c.out)) << c.name;
    // Leaving a stage or the ending must also leave the stage panel empty, with no stage number
    // and no colour strip.
    if (c.to == Title && c.name != "option menu") {
      EXPECT_EQ(line["LbStage"], "") << c.name;
      EXPECT_TRUE(line["ImgMofu"].is_null()) << c.name;
    }
  }
}

TEST(GlobalKeys, EscOnTheTitleClosesTheWindow) {
  DataDir data;
  data.writeStages(kList);
  // Not --progress: the close handling writes the progress file like the window's close button.
  const auto result = RunScript(Keys({VK_DOWN, VK_ESCAPE}) + "tick\nkey 32\n", data, {"--seed", "2"});
  EXPECT_EQ(result.status, 0);
  // The three lines are the start, Down and Esc. The tick and the Space that follow in the script
  // must add none.
  ASSERT_EQ(result.lines.size(), 3u) << "nothing runs after the program ends";
  EXPECT_EQ(result.last()["ev"], "key 27");
  // Taking the front or back of an empty array is not allowed, so the test stops here if Esc put
  // nothing out.
  ASSERT_FALSE(result.last()["out"].empty());
  EXPECT_EQ(result.last()["out"].back(), "exit");
  EXPECT_EQ(result.last()["out"].front(), "stopbgm") << "the music is closed on the way out";
}

TEST(StageIntroKeys, SpaceEndsTheIntroAtTheNextTick) {
  const auto result = Play(Keys({VK_SPACE, VK_LEFT, VK_SPACE}) + "tick\n");
  EXPECT_EQ(result.lines[2]["StateTimer"], 0) << "other keys do nothing";
  EXPECT_EQ(result.lines[2]["out"], json::array());
  // Space moves the timer from 0 to 49 instead of starting play itself; the tick after it then
  // brings Settling.
  EXPECT_EQ(result.lines[3]["StateTimer"], 49);
  EXPECT_EQ(result.lines[3]["out"], json::array()) << "no sound";
  EXPECT_EQ(result.last()["State"], Settling);
}

}  // namespace
}  // namespace koromu::test
