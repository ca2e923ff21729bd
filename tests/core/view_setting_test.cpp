// The view setting file: what it reads as, what F4 writes, and that scripted runs leave it alone
// while F4 and F11 go to the game as any other key.
#include "modes/view_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "headless/headless_toolkit.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

TEST(ViewSetting, OnlyTheSymbolsLineMeansSymbols) {
  const struct {
    const char* bytes;
    bool symbols;
  } cases[] = {{"symbols\n", true}, {"plain\n", false}, {"", false},          {"symbols", false},
               {"SYMBOLS\n", false}, {"symbols\nplain\n", false}, {"\x01\xff", false}, {"symbols\r\n", false}};
  for (const auto& c : cases) {
    DataDir data;
    data.write(kViewSettingFile, c.bytes);
    DiskFiles files;
    EXPECT_EQ(SymbolViewFile(files, (data.dat() / kViewSettingFile).string()).symbols(), c.symbols)
        << '"' << c.bytes << '"';
  }
  DataDir empty;
  DiskFiles files;
  EXPECT_FALSE(SymbolViewFile(files, (empty.dat() / kViewSettingFile).string()).symbols()) << "a missing file";
}

// Each choice is written as it is made; another copy's choice stays in the file until this copy
// chooses again, so the last choice wins.
TEST(ViewSetting, TheLastViewChosenByAnyCopyIsInTheFile) {
  DataDir data;
  DiskFiles files;
  const std::string path = (data.dat() / kViewSettingFile).string();
  HeadlessToolkit tk({data.path().string() + "/", 1, false});
  SymbolViewFile mine(files, path);
  for (bool symbols : {true, false, true}) {
    mine.choose(symbols);
    mine.keep(tk);
    EXPECT_EQ(SymbolViewFile(files, path).symbols(), symbols);
  }
  EXPECT_EQ(data.read(kViewSettingFile), "symbols\n");

  SymbolViewFile other(files, path);
  other.choose(false);
  other.keep(tk);
  mine.keep(tk);
  EXPECT_EQ(data.read(kViewSettingFile), "plain\n") << "this copy chose nothing since";
  for (bool symbols : {false, true}) {  // F4 twice in this copy
    mine.choose(symbols);
    mine.keep(tk);
    EXPECT_EQ(SymbolViewFile(files, path).symbols(), symbols);
  }
}

TEST(ViewSetting, AScriptedRunGivesF4AndF11ToTheGameAndLeavesTheDataFolderAsItWas) {
  DataDir data;
  // F4 and F11 belong to the window; a script has none, so the game's handler gets them as any key.
  const ScriptResult result = RunScript("tick 5\nkey 115\nkey 122\nclose\n", data);
  ASSERT_EQ(result.status, 0) << result.errors;
  std::vector<std::string> events;
  for (const auto& line : result.lines) events.push_back(line["ev"]);
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"key 115", "key 122", "close"}));
  EXPECT_FALSE(std::filesystem::exists(data.dat() / kViewSettingFile));
}

}  // namespace
}  // namespace koromu::test
