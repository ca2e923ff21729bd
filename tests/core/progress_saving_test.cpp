// The window game's progress kept at every change, not only at close: what the file holds after
// each event, and the games that never write it.
#include "modes/saving_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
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
  KeptProgress kept(game);
  SavingDriver saving(player, tk, {&kept});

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

// A copy of the window game on the files, loaded, its events through the saving driver.
struct Copy {
  explicit Copy(MemoryFiles& files) : tk({kFolder, 3, false}), game(tk), player(game), kept(game) {
    tk.useFiles(files);
    game.Form_Load();
    saving.emplace(player, tk, std::vector<KeptFile*>{&kept});
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      tk.clock.tick();
      saving->tickDue();
    }
  }
  void key(int16_t code) { saving->keyPressed(code); }

  HeadlessToolkit tk;
  Game game;
  PlayerDriver player;
  KeptProgress kept;
  std::optional<SavingDriver> saving;
};

// Two copies on one folder: one waits on its title while the other clears stages. Whatever the
// first then saves (its zoom, its close) keeps the stages the other reached, and the other's
// later saves keep the first one's zoom.
TEST(ProgressSaving, ACopyNeverUndoesWhatAnotherSaved) {
  MemoryFiles files;
  files.contents[kFolder + "Dat/MofuStage.dat"] = kQuickStages;
  files.contents[kProgress] = Saved(1, 1);
  Copy waiting(files), playing(files);
  playing.key(VK_SPACE);  // a new game: stage 1
  playing.ticks(150);
  ASSERT_EQ(playing.game.State, StageClear);
  EXPECT_EQ(files.contents[kProgress], Saved(2, 1));

  waiting.ticks(20);
  EXPECT_EQ(files.contents[kProgress], Saved(2, 1)) << "the copy on its title has nothing to save";
  waiting.key(VK_F2);
  EXPECT_EQ(files.contents[kProgress], Saved(2, 2)) << "its zoom undid the stage cleared";
  EXPECT_EQ(waiting.game.ContinueStage, 1) << "the game's own variables stay its own";

  playing.key(VK_SPACE);  // stage 2
  playing.ticks(150);
  ASSERT_EQ(playing.game.State, StageClear);
  EXPECT_EQ(files.contents[kProgress], Saved(3, 2)) << "the zoom chosen in the other copy was undone";

  waiting.game.Form_Unload();
  EXPECT_EQ(files.contents[kProgress], Saved(3, 2)) << "the close undid the stage cleared";
}

// A failed save is tried again on later events, every 2 s, until it goes through; the failure and
// the recovery are said once each. Leaving the file alone is said once, and it is never tried again.
TEST(ProgressSaving, AFailedSaveIsTriedAgainUntilItGoesThrough) {
  MemoryFiles files;
  files.contents[kFolder + "Dat/MofuStage.dat"] = kQuickStages;
  files.refused[kProgress] = {"No space left on device", false, ""};
  std::ostringstream errors;
  std::streambuf* const oldErrors = std::cerr.rdbuf(errors.rdbuf());
  Copy copy(files);
  const auto tries = [&] { return std::count(files.log.begin(), files.log.end(), "replace " + kProgress); };

  copy.key(VK_F2);
  EXPECT_EQ(tries(), 1);
  copy.ticks(66);  // 1.98 s
  copy.key(VK_F2);
  copy.key(VK_F2);
  EXPECT_EQ(tries(), 1) << "tried again within 2 s";
  copy.ticks(1);
  EXPECT_EQ(tries(), 2);
  copy.ticks(201);  // 6.03 s
  EXPECT_EQ(tries(), 5);
  files.refused.clear();  // the disk has room again
  copy.ticks(67);
  EXPECT_EQ(tries(), 6);
  EXPECT_EQ(files.contents[kProgress], Saved(0, 2));
  copy.ticks(200);
  EXPECT_EQ(tries(), 6) << "nothing more to save";

  files.refused[kProgress] = {"this user may not write it (mode 0400)", true, ""};
  copy.key(VK_F2);
  copy.ticks(200);
  copy.game.Form_Unload();
  EXPECT_EQ(tries(), 7);
  std::cerr.rdbuf(oldErrors);
  EXPECT_EQ(errors.str(), "koromu: cannot save the progress to " + kProgress +
                              ": No space left on device\n"
                              "koromu: the progress is saved to " + kProgress + " again\n"
                              "koromu: cannot save the progress to " + kProgress +
                              ": this user may not write it (mode 0400); leaving it as it is, and playing on "
                              "without saving the progress\n");
  EXPECT_EQ(files.contents[kProgress], Saved(0, 2));
}

}  // namespace
}  // namespace koromu::test
