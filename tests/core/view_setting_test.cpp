// The view setting file: what it reads as, what F4 writes, and that scripted runs leave it alone
// while F4 and F11 go to the game as any other key.
#include "modes/view_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    EXPECT_EQ(ReadSymbolView(files, (data.dat() / kViewSettingFile).string()), c.symbols) << '"' << c.bytes << '"';
  }
  DataDir empty;
  DiskFiles files;
  EXPECT_FALSE(ReadSymbolView(files, (empty.dat() / kViewSettingFile).string())) << "a missing file";
}

TEST(ViewSetting, WhatIsWrittenReadsBackAndAFailedWriteSaysWhy) {
  DataDir data;
  DiskFiles files;
  const std::string path = (data.dat() / kViewSettingFile).string();
  for (bool symbols : {true, false, true}) {
    EXPECT_EQ(WriteSymbolView(files, path, symbols), "");
    EXPECT_EQ(ReadSymbolView(files, path), symbols);
  }
  EXPECT_EQ(data.read(kViewSettingFile), "symbols\n");
  EXPECT_NE(WriteSymbolView(files, (data.path() / "no-such-folder" / kViewSettingFile).string(), true), "");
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
