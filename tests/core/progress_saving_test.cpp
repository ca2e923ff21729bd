// The window game's progress kept at every change, not only at close: what the file holds after
// each event, and the games that never write it.
#include "modes/progress_saving_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>

#include "game/player_driver.h"
#include "headless/headless_toolkit.h"
#include "tests/core/memory_files.h"

namespace koromu::test {
namespace {

const std::string kFolder = "/koromu-in-memory/";
const std::string kProgress = kFolder + "Dat/Mofu.dat";

// Stages with nothing to clear but garbage, of which there is none: the first landing clears each.
constexpr const char* kQuickStages = "10,4,4,1,6,0,0\n10,4,4,1,6,0,0\n0,0,0,0,0,0,0\n";

// Continue stage and zoom as the file holds them, with the check byte.
std::string Saved(unsigned char stage, char zoom) {
  return std::string{static_cast<char>(stage), zoom, static_cast<char>(stage * 157 + 91)};
}

struct SavingCase {
  std::string name;
  std::optional<Progress> given;  // --progress, or a replay's
  bool unreadable;                // the file is there but cannot be read
  std::vector<std::string> afterEachStep;  // what the file holds, "" for no file
  long writes;                             // one per change, none without
};

void PrintTo(const SavingCase& c, std::ostream* os) { *os << c.name; }

class ProgressSaving : public ::testing::TestWithParam<SavingCase> {};

TEST_P(ProgressSaving, TheFileFollowsEveryChangeACloseWouldWrite) {
  const SavingCase& c = GetParam();
  MemoryFiles files;
  files.contents[kFolder + "Dat/MofuStage.dat"] = kQuickStages;
  if (c.unreadable) files.unreadable[kProgress] = "Input/output error";
  HeadlessToolkit tk({kFolder, 3, false});
  tk.useFiles(files);
  Game game(tk);
  game.ProgressOverride = c.given;
  PlayerDriver player(game);
  std::ostringstream errors;
  std::streambuf* const oldErrors = std::cerr.rdbuf(errors.rdbuf());
  game.Form_Load();
  ProgressSavingDriver saving(player, game);

  const auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) {
      tk.clock.tick();
      saving.tickDue();
    }
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"ticks on the title", [&] { ticks(20); }},
      {"F2", [&] { saving.keyPressed(VK_F2); }},
      {"F2 again", [&] { saving.keyPressed(VK_F2); }},
      {"a new game: stage 1 reached", [&] { saving.keyPressed(VK_SPACE); }},
      {"stage 1 cleared", [&] { ticks(150); }},
      {"the clear screen", [&] { ticks(20); }},
  };
  ASSERT_EQ(steps.size(), c.afterEachStep.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].second();
    const auto file = files.contents.find(kProgress);
    EXPECT_EQ(file == files.contents.end() ? "" : file->second, c.afterEachStep[i]) << "after " << steps[i].first;
  }
  ASSERT_EQ(game.State, StageClear) << "the stage was not cleared";
  EXPECT_EQ(std::count(files.log.begin(), files.log.end(), "replace " + kProgress), c.writes);

  // The close writes what the last change did.
  saving.closeAsked();
  std::cerr.rdbuf(oldErrors);
  const auto file = files.contents.find(kProgress);
  EXPECT_EQ(file == files.contents.end() ? "" : file->second, c.afterEachStep.back()) << "after the close";
  EXPECT_EQ(errors.str().find("cannot save"), std::string::npos) << errors.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressSaving,
    ::testing::Values(
        SavingCase{"saved", std::nullopt, false,
                   {"", Saved(0, 2), Saved(0, 1), Saved(1, 1), Saved(2, 1), Saved(2, 1)}, 4},
        SavingCase{"given", Progress{0, 1}, false, {"", "", "", "", "", ""}, 0},
        SavingCase{"unreadable", std::nullopt, true, {"", "", "", "", "", ""}, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace koromu::test
