// The stage list: reading, the limits of its values, and the shipped list itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "game/fatal_error.h"
#include "game/stage_list.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

// A list followed by blank lines up to `size` bytes.
std::string Padded(std::string list, std::size_t size) {
  // The reader skips blank lines, so the padding changes only the length of the text, not its
  // records. A list longer than the requested size would be cut off, so the size must be at least
  // the length of the list.
  list.resize(size, '\n');
  return list;
}

// Returns the message of the FatalError that parsing raises, or an empty string when the text is
// accepted, so comparing with "" asserts that a list is valid. An exception of another type passes
// through and fails the test.
std::string FatalMessage(const std::string& text, int count) {
  try {
    ParseStageRecords(text, "list.dat", count);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "";
}

TEST(StageList, ReadsSevenValuesPerRecordAcrossCommasAndLineBreaks) {
  // Record 2 is split after its second comma: "3,2," ends one line and "3,40,..." starts the next.
  // A break after a comma must therefore not count as a missing value, and the blank line before
  // it must not start a record.
  const std::string text = "\xEF\xBB\xBF 20, 4,4 ,20,6,0,0\r\n\r\n3,2,\n3,40,\t8,1,5\n0,0,0,0,0,0,0\n";
  const auto records = ParseStageRecords(text, "list.dat", 3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], (StageRecord{20, 4, 4, 20, 6, 0, 0}));
  EXPECT_EQ(records[1], (StageRecord{3, 2, 3, 40, 8, 1, 5}));
  EXPECT_TRUE(EndsList(records[2]));
  EXPECT_FALSE(EndsList(records[1]));
}

// Lists saved by other editors and systems read as the same records, and a damaged value is
// named on the line a text editor would show it on.
TEST(StageList, LineBreaksMarksAndBlanksOfOtherSystemsReadTheSame) {
  const std::vector<StageRecord> expected = {{20, 4, 4, 20, 6, 0, 0}, {3, 2, 3, 40, 8, 1, 5}, {0, 0, 0, 0, 0, 0, 0}};
  // In the byte-order mark entry the literal is split after \xBF because a hex escape takes in all
  // hex digits that follow. Without the split, the 2 and 0 of "20" would become part of the
  // escape.
  const std::pair<const char*, std::string> spellings[] = {
      {"LF", "20,4,4,20,6,0,0\n3,2,3,40,8,1,5\n0,0,0,0,0,0,0\n"},
      {"CR LF", "20,4,4,20,6,0,0\r\n3,2,3,40,8,1,5\r\n0,0,0,0,0,0,0\r\n"},
      {"CR", "20,4,4,20,6,0,0\r3,2,3,40,8,1,5\r0,0,0,0,0,0,0\r"},
      {"no final break", "20,4,4,20,6,0,0\n3,2,3,40,8,1,5\n0,0,0,0,0,0,0"},
      {"byte-order mark", "\xEF\xBB\xBF" "20,4,4,20,6,0,0\r\n3,2,3,40,8,1,5\r\n0,0,0,0,0,0,0"},
      {"blanks", " 20 , 4,\t4 ,20,6,0,0 \n\t3,2,3,40,8,1,5\t\n 0,0,0,0,0,0,0 \n"},
  };
  for (const auto& [name, text] : spellings) EXPECT_EQ(ParseStageRecords(text, "list.dat", 3), expected) << name;

  const std::pair<const char*, std::string> damaged[] = {
      {"LF", "20,4,4,20,6,0,0\n\n3,2,3,x,8,1,5\n"},
      {"CR LF", "20,4,4,20,6,0,0\r\n\r\n3,2,3,x,8,1,5\r\n"},
      {"CR", "20,4,4,20,6,0,0\r\r3,2,3,x,8,1,5\r"},
      {"mixed", "20,4,4,20,6,0,0\r\n\r3,2,3,x,8,1,5\n"},
  };
  for (const auto& [name, text] : damaged)
    EXPECT_EQ(FatalMessage(text, 2), "stage list list.dat: record 2 (line 3), field 4 DropWait: 'x' is not a whole number")
        << name;
}

TEST(StageList, ReadsOnlyTheRecordsAskedFor) {
  // What follows record 1 is never looked at, broken or not.
  const auto records = ParseStageRecords("20,4,4,20,6,0,0\nbroken,,,", "list.dat", 1);
  // "broken,,," would raise a FatalError if it were parsed, so getting one record back shows that
  // reading stopped at the requested count.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][0], 20);
}

// A continue stage saved with a longer list: the list is whole, the stage is past it.
TEST(StageList, AStagePastTheRecordThatEndsTheListIsNamedAsSuch) {
  // The fourth record ends the list, so the message counts 3 stages, not 4 records. Stage 5 is the
  // first one that fails here, since asking for 4 records would still be satisfied by the ending
  // one.
  const std::string three = "20,4,4,20,6,0,0\n3,2,3,40,8,1,5\n11,4,4,20,6,0,0\n0,0,0,0,0,0,0\n";
  const std::pair<std::string, int> pastTheList[] = {{three, 10}, {three, 5}};
  for (const auto& [text, stage] : pastTheList)
    EXPECT_EQ(FatalMessage(text, stage), "stage list list.dat: the saved stage " + std::to_string(stage) +
                                             " is past the list's 3 stages; \"ステージモード\" starts from the first");
  // With a single stage before the ending record the message uses the singular, "1 stage".
  EXPECT_EQ(FatalMessage("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n", 3),
            "stage list list.dat: the saved stage 3 is past the list's 1 stage; \"ステージモード\" starts from the first");
  // Without the ending record the list itself is broken, and says so.
  EXPECT_EQ(FatalMessage("20,4,4,20,6,0,0\n3,2,3,40,8,1,5\n", 10),
            "stage list list.dat: record 3 (line 3), field 1 ClearType: the file ends after 2 records, but stage 10 needs 10");
  // Records after the ending one are read as ever: a stage they reach loads.
  EXPECT_EQ(ParseStageRecords(three + "30,4,4,20,6,0,0\n", "list.dat", 5).back()[0], 30);
}

TEST(StageList, AWholeListIsReadToItsEndingRecordWithTheSameChecks) {
  // The count of three includes the ending record. Its ClearType of 0 is enough to end the list:
  // the 99, -1 and 40 behind it are outside the limits for ordinary records but pass, and the
  // broken text after it is not reached.
  const auto records = ParseWholeStageList("20,4,4,20,6,0,0\n3,2,3,40,8,1,5\n0,99,-1,0,40,9,9\nbroken,,,", "list.dat");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(EndsList(records[2]));
  const std::pair<std::string, std::string> broken[] = {
      {"20,4,4,20,6,0,0\n3,2,3,40,8,1,5\n",
       "stage list list.dat: record 3 (line 3), field 1 ClearType: the file ends after 2 records, before the record that ends the list (ClearType 0)"},
      {"", "stage list list.dat: record 1 (line 1), field 1 ClearType: the file ends after 0 records, before the record that ends the list (ClearType 0)"},
      {"20,4,4,20,6,0,0\n3,2,3,40,15,1,5\n0,0,0,0,0,0,0\n",
       "stage list list.dat: record 2 (line 2), field 5 FieldWidth: 15 is outside the allowed range 1..14"},
      {"20,4,4,20,6,0,0\n3,2,3\n", "stage list list.dat: record 2 (line 3), field 4 DropWait: the record is cut short: the file ends after 3 of its 7 values"},
  };
  for (const auto& [text, message] : broken) {
    try {
      ParseWholeStageList(text, "list.dat");
      // Without this, a list that is wrongly accepted would leave the try block quietly and the
      // test would pass.
      ADD_FAILURE() << text;
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST(StageList, ClearTypesWithoutAConditionAndTheEndRecordPassUnchecked) {
  // Only a ClearType of 0 ends the list. 12 and -5 are read as ordinary values, and the width of
  // 40 in the ending record is kept as written although other records may not go above 14.
  const auto records = ParseStageRecords("12,4,4,20,6,0,0\n-5,4,4,20,6,0,0\n0,99,-1,0,40,9,9\n", "list.dat", 3);
  EXPECT_EQ(records[0][0], 12);
  EXPECT_EQ(records[1][0], -5);
  EXPECT_EQ(records[2][4], 40);
}

TEST(StageList, EveryLimitIsEnforcedAtItsEdge) {
  struct Case {
    // Index into the record, counted from 0; the messages count fields from 1, hence the + 1
    // below.
    int field;
    int16_t bad, good;
    const char* name;
  };
  // Each row pairs a value just outside a limit with its neighbour just inside. ColorCount,
  // FieldWidth, GarbageRate and InitialFill are tested at both ends, LinkCount and DropWait only
  // at the lower one.
  const Case cases[] = {
      {1, 0, 1, "ColorCount"},  {1, 9, 8, "ColorCount"},   {2, 0, 1, "LinkCount"},   {3, 0, 1, "DropWait"},
      {4, 0, 1, "FieldWidth"},  {4, 15, 14, "FieldWidth"}, {5, -1, 0, "GarbageRate"}, {5, 5, 4, "GarbageRate"},
      {6, -1, 0, "InitialFill"}, {6, 8, 7, "InitialFill"},
  };
  for (const Case& c : cases) {
    StageRecord record = {20, 4, 4, 20, 6, 0, 0};
    // Captures the record by reference, so the same call spells out first the good value and then
    // the bad one. The comma left after the last value is turned into the line break.
    auto text = [&record] {
      std::string t;
      for (int16_t v : record) t += std::to_string(v) + ",";
      t.back() = '\n';
      return t;
    };
    record[c.field] = c.good;
    EXPECT_EQ(FatalMessage("20,4,4,20,6,0,0\n" + text(), 2), "") << c.name << " " << c.good;
    record[c.field] = c.bad;
    const std::string message = FatalMessage("20,4,4,20,6,0,0\n" + text(), 2);
    // The expected text stops after "is " because the rest depends on the limit: "outside the
    // allowed range 1..14" for a range, "below the smallest allowed value 1" for a lower bound
    // alone.
    const std::string expected = "stage list list.dat: record 2 (line 2), field " + std::to_string(c.field + 1) + " " +
                                 c.name + ": " + std::to_string(c.bad) + " is ";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
  }
}

TEST(StageList, MessagesNameTheLineOfTheValue) {
  EXPECT_EQ(FatalMessage("20,4,4,20,6,0,0\n30,4,\n\n4,20,15,0,0\n", 2),
            "stage list list.dat: record 2 (line 4), field 5 FieldWidth: 15 is outside the allowed range 1..14");
  EXPECT_EQ(FatalMessage("20,4,4,20,6,0,0\n30,4,4,,20,6,0\n", 2),
            "stage list list.dat: record 2 (line 2), field 4 DropWait: a value is missing before a comma");
  EXPECT_EQ(FatalMessage("20,4,4,20,6,0,0\n30,4,0,20,6,0,0\n", 2),
            "stage list list.dat: record 2 (line 2), field 3 LinkCount: 0 is below the smallest allowed value 1");
}

// Each kind of broken list, through a whole scripted run: exit status 1, the message on
// standard error, and no trace line for the key that started the stage.
TEST(StageList, BrokenListsEndTheRunWithAMessage) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: no stage list at all
    std::string progress;             // continue stage, to reach record 2
    std::string script;
    std::vector<std::string> expected;
  };
  const std::string stage1 = "key 32\n";
  // Key 40 comes before the Space so that the run starts from the saved stage given in progress
  // instead of the first one.
  const std::string stage2 = "key 40\nkey 32\n";
  // The expected pieces are looked for separately in the error output, so a case pins the parts
  // that matter without repeating the whole message.
  const Case cases[] = {
      {"missing", std::nullopt, "0,1", stage1, {"MofuStage.dat: there is no such file"}},
      {"empty", "", "0,1", stage1, {"record 1 (line 1)", "ends after 0 records"}},
      {"too few records", "20,4,4,20,6,0,0\n", "2,1", stage2, {"record 2 (line 2)", "ends after 1 records", "stage 2"}},
      {"continue past a shorter list", "20,4,4,20,6,0,0\n11,3,4,10,6,2,1\n0,0,0,0,0,0,0\n", "10,1", stage2,
       {": the saved stage 10 is past the list's 2 stages; \"ステージモード\" starts from the first"}},
      {"record cut short", "20,4,4,20,6,0,0\n30,4,4\n", "2,1", stage2, {"record 2", "field 4 DropWait", "cut short", "3 of its 7"}},
      {"not a number", "20,4,x4,20,6,0,0\n", "0,1", stage1, {"record 1 (line 1)", "field 3 LinkCount", "'x4'"}},
      {"fraction", "20,4,4,2.5,6,0,0\n", "0,1", stage1, {"field 4 DropWait", "'2.5'"}},
      {"beyond 16 bits", "20,4,4,40000,6,0,0\n", "0,1", stage1, {"field 4 DropWait", "40000", "16-bit"}},
      {"beyond 16 bits below", "-32769,4,4,20,6,0,0\n", "0,1", stage1, {"field 1 ClearType", "-32769", "16-bit"}},
      {"too wide", "20,4,4,20,6,0,0\n20,4,4,20,15,0,0\n", "2,1", stage2, {"record 2 (line 2)", "field 5 FieldWidth", "15"}},
      {"too many colours", "20,9,4,20,6,0,0\n", "0,1", stage1, {"field 2 ColorCount", "9", "1..8"}},
      {"garbage rate", "20,4,4,20,6,5,0\n", "0,1", stage1, {"field 6 GarbageRate", "5", "0..4"}},
      {"initial fill", "20,4,4,20,6,0,-1\n", "0,1", stage1, {"field 7 InitialFill", "-1", "0..7"}},
      {"over 16 MiB", Padded("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n", kStageListLimit + 1), "0,1", stage1,
       {"longer than a stage list can be (16 MiB)"}},
  };
  for (const Case& c : cases) {
    DataDir data;
    // An absent value leaves the folder without a list, while an empty string writes a file of no
    // bytes; the two must give different messages.
    if (c.file) data.writeStages(*c.file);
    // The extra tick would add a trace line if the run went on after the failed key, which the
    // line count below would reveal.
    const auto result = RunScript(c.script + "tick\n", data, {"--seed", "3", "--progress", c.progress});
    EXPECT_EQ(result.status, 1) << c.name;
    // Named as the game spells it, from --data on, with / on Windows too.
    EXPECT_NE(result.errors.find(data.path().string() + "/Dat/MofuStage.dat"), std::string::npos) << c.name << result.errors;
    for (const auto& piece : c.expected) EXPECT_NE(result.errors.find(piece), std::string::npos) << c.name << ": " << result.errors;
    // The failing Space prints no line, and nothing after it runs.
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.last()["State"], 0) << c.name;
    // One line is printed before any key is handled. The second script adds one for key 40, and
    // the Space that fails adds none.
    EXPECT_EQ(result.lines.size(), c.script == stage1 ? 1u : 2u) << c.name;
  }
}

TEST(StageList, AListOfTheLargestSizePlays) {
  DataDir data;
  // Exactly the limit is accepted, while the "over 16 MiB" case above fails with one byte more;
  // together they fix the limit as inclusive.
  data.writeStages(Padded("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n", kStageListLimit));
  const auto result = RunScript("key 32\n", data, {"--seed", "3", "--progress", "0,1"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.last()["Settings"][0], 20);
}

TEST(ShippedStageList, IsALongPlayableProgressionWithEveryClearType) {
  const std::string path = std::string(KOROMU_SOURCE_DIR) + "/Dat/MofuStage.dat";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // The number of lines is used as the number of records to read, which holds only with one record
  // a line. The check for six commas guards that, and a blank line would fail it as well.
  int lines = 0;
  std::istringstream byLine(text);
  for (std::string line; std::getline(byLine, line);) {
    ++lines;
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 6) << "one record a line: " << line;
  }
  const auto records = ParseStageRecords(text, path, lines);  // throws on any value outside the limits
  ASSERT_TRUE(EndsList(records.back())) << "the list ends with its terminating record";
  const int stages = lines - 1;
  EXPECT_GE(stages, 40);

  std::set<int> chains;
  bool allGarbage = false, allBlobs = false, count = false;
  std::set<int> rates, fills, widths;
  for (int i = 0; i < stages; ++i) {
    const StageRecord& r = records[i];
    ASSERT_FALSE(EndsList(r)) << "stage " << i + 1 << " would end the list early";
    const int clear = r[0];
    // The parser accepts 12 to 19 and negative clear types, but they carry no clear condition, so
    // the shipped list must not use them.
    EXPECT_TRUE((clear >= 1 && clear <= 11) || clear >= 20) << "stage " << i + 1 << " could never be cleared";
    if (clear <= 9) chains.insert(clear);
    if (clear == 10) {
      allGarbage = true;
      EXPECT_GE(r[6], 5) << "stage " << i + 1 << ": clearing all garbage needs garbage in the well from the start";
    }
    if (clear == 11) allBlobs = true;
    if (clear >= 20) count = true;
    // A chain goal longer than a group fits in the well's columns of twelve rows makes no sense.
    if (clear <= 9) {
      // For example, a 9-chain with groups of 4 needs 36 blobs: a well 3 wide has 36 cells and
      // just passes, one 2 wide has 24 and fails.
      EXPECT_LE(clear * r[2], r[4] * 12) << "stage " << i + 1;
    }
    rates.insert(r[5]);
    fills.insert(r[6]);
    widths.insert(r[4]);
  }
  for (int n = 1; n <= 9; ++n) EXPECT_TRUE(chains.count(n)) << n << "-chain";
  EXPECT_TRUE(allGarbage);
  EXPECT_TRUE(allBlobs);
  EXPECT_TRUE(count);
  // Parsing has already limited the rates to 0..4 and the fills to 0..7, so 5 and 8 distinct
  // values mean that the whole range is used.
  EXPECT_EQ(rates.size(), 5u) << "every garbage rate comes up";
  EXPECT_EQ(fills.size(), 8u) << "every initial fill comes up";
  // A std::set is sorted, so its first element is the narrowest well and its last the widest.
  EXPECT_LE(*widths.begin(), 4);
  EXPECT_GE(*widths.rbegin(), 12);
  // The curve starts gently: slow, few colours, no garbage.
  EXPECT_LE(records[0][1], 3);
  EXPECT_GE(records[0][3], 30);
  EXPECT_EQ(records[0][5], 0);
}

}  // namespace
}  // namespace koromu::test
