// A stage list edited while a game is recorded: the watch tells the first read of another list,
// the recorder marks the place between the events around it, and a replay tells it when it gets
// there; a scripted run of the recording skips the mark as the comment it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/key_codes.h"
#include "game/stage_list.h"
#include "modes/scripted_run.h"
#include "recording/recorder.h"
#include "recording/recording_reader.h"
#include "recording/replay_driver.h"
#include "recording/sha256.h"
#include "recording/stage_list_watch.h"
#include "tests/core/memory_files.h"
#include "tests/core/script_helper.h"

namespace koromu {
namespace {

const std::string kList = "20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n";
const std::string kPath = "Dat/MofuStage.dat";

TEST(StageListWatch, TellsOnceWhenTheListReadIsNotTheOneCarried) {
  const std::string tooLong(kStageListLimit + 1, '\n');
  struct Case {
    const char* name;
    std::optional<std::string> carried;
    std::vector<std::optional<std::string>> reads;  // the file at each read; nothing: missing
    int told;
  };
  const Case cases[] = {
      {"the same list", kList, {kList, kList, kList}, 0},
      {"edited, edited again, put back", kList, {kList, kList + "\n", "30" + kList, kList}, 1},
      {"removed", kList, {kList, std::nullopt}, 1},
      {"missing at the start and after", std::nullopt, {std::nullopt, std::nullopt}, 0},
      {"there only later", std::nullopt, {std::nullopt, kList}, 1},
      {"too long at the start and after", std::nullopt, {tooLong, tooLong + "\n"}, 0},
  };
  for (const Case& c : cases) {
    test::MemoryFiles disk;
    disk.contents["Dat/Mofu.dat"] = "abc";
    int told = 0;
    StageListWatch watch(disk, kPath, c.carried, [&] { ++told; });
    for (const auto& file : c.reads) {
      if (file)
        disk.contents[kPath] = *file;
      else
        disk.contents.erase(kPath);
      EXPECT_EQ(watch.read(kPath, kStageListLimit + 1).bytes, file ? file->substr(0, kStageListLimit + 1) : file) << c.name;
      // Other files pass untold.
      EXPECT_EQ(watch.read("Dat/Mofu.dat", 3).bytes, "abc") << c.name;
    }
    EXPECT_EQ(told, c.told) << c.name;
  }
}

// Gives the log each event the replay hands on.
class LoggedGame : public GameDriver {
 public:
  explicit LoggedGame(std::vector<std::string>& log) : log_(log) {}
  void keyPressed(int16_t code) override { log_.push_back("key " + std::to_string(code)); }
  void tickDue() override { log_.push_back("tick"); }
  void closeAsked() override { log_.push_back("close"); }

 private:
  std::vector<std::string>& log_;
};

TEST(StageListEdited, IsMarkedWhereTheGameReadItAndToldThereByTheReplay) {
  // Read during a key, and then (a stage started by the pad) during a tick.
  std::ostringstream file;
  Recorder recorder(file);
  recorder.start({3, 0, 1, Sha256Hex(kList), kList, false});
  recorder.tick();
  recorder.key(VK_SPACE);
  recorder.stageListEdited();
  recorder.tick();
  recorder.tick();
  recorder.stageListEdited();
  recorder.tick();
  recorder.close();
  const std::string recording = file.str();
  EXPECT_EQ(recording.substr(recording.find("tick")),
            "tick\nkey 32\n# stage-list-edited\ntick 2\n# stage-list-edited\ntick\nclose\n");

  std::istringstream in(recording);
  const Recording read = ReadRecording(in);
  EXPECT_EQ(read.stageListEdits, (std::vector<size_t>{2, 3}));

  std::vector<std::string> log;
  LoggedGame game(log);
  VirtualJoystick joystick(false);
  VirtualClock clock;
  ReplayDriver replay(game, read, joystick, clock, [] { return false; }, 2);
  replay.stageListEdited = [&] { log.push_back("edited"); };
  while (!replay.finished()) replay.tickDue();
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "key 32", "edited", "tick", "tick", "edited", "tick", "close"}));

  // A scripted run takes the mark for the comment it is.
  test::DataDir data;
  data.writeStages(kList);
  RunSettings settings;
  settings.seed = 3;
  settings.dataDir = data.path().string();
  settings.progress = Progress{0, 1};
  std::istringstream script(recording);
  std::ostringstream trace, errors;
  EXPECT_EQ(RunScript(settings, "./", script, trace, errors), 0) << errors.str();
  const std::string lines = trace.str();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 7) << "load, the tick, the key, three ticks and the close";
}

}  // namespace
}  // namespace koromu
