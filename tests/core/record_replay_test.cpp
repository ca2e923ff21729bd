// The window's drivers on the headless toolkit: a game played by the computer player (with a
// joystick that moves now and then) is recorded and traced as it goes; its recording, played
// back by a scripted run and by the replay driver at every speed, in a folder without the stage
// list it carries, must give the same trace line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/autoplay_driver.h"
#include "game/player_driver.h"
#include "game/stage_list.h"
#include "headless/headless_toolkit.h"
#include "modes/scripted_run.h"
#include "recording/carried_stage_list.h"
#include "recording/recording_driver.h"
#include "recording/recording_reader.h"
#include "recording/replay_driver.h"
#include "recording/sha256.h"
#include "recording/tracing_driver.h"
#include "tests/core/script_helper.h"

namespace koromu {
namespace {

const std::string kFolder = KOROMU_SOURCE_DIR "/";
constexpr uint64_t kSeed = 77;

// The scripted run's clock: 30 ms at the start of every tick.
class VirtualClockDriver : public GameDriver {
 public:
  VirtualClockDriver(GameDriver& inner, HeadlessToolkit& tk) : inner_(inner), tk_(tk) {}
  void keyPressed(int16_t code) override { inner_.keyPressed(code); }
  void tickDue() override {
    tk_.clock.tick();
    inner_.tickDue();
  }
  void closeAsked() override { inner_.closeAsked(); }

 private:
  GameDriver& inner_;
  HeadlessToolkit& tk_;
};

// A game and the driver chain a window would give it: trace, then the clock, then the game. A
// replayed game's clock is the replay's own.
struct TracedGame {
  TracedGame(std::optional<Progress> progress, const std::string& folder = kFolder, bool replayed = false)
      : tk(HeadlessToolkit::Config{folder, kSeed, true}),
        game(tk),
        tracing(replayed ? static_cast<GameDriver&>(player) : clock, game, trace, tk.out) {
    game.ProgressOverride = progress;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

  HeadlessToolkit tk;
  Game game;
  PlayerDriver player{game};
  VirtualClockDriver clock{player, tk};
  std::ostringstream trace;
  TracingDriver tracing;
};

struct RecordedGame {
  std::string recording;
  std::vector<std::string> trace;
};

// Stage 1 from the title, steered by the computer player, the joystick pushed now and then.
RecordedGame PlayAndRecord(int ticks) {
  TracedGame played(Progress{0, 1});
  std::ostringstream file;
  Recorder recorder(file);
  VirtualJoystick stick(true);
  RecordingJoystick watched(stick, recorder);
  played.tk.useJoystick(watched);
  RecordingDriver recording(played.tracing, recorder);
  autoplay::AutoplayDriver driver(recording, played.game);

  played.game.Form_Load();
  const std::optional<std::string> list = StageListBytes(played.tk.files(), StageListPath(kFolder));
  recorder.start({kSeed, played.game.ContinueStage, played.game.Zoom, Sha256Hex(*list), list, played.game.JoyEnabled});
  played.tracing.loaded();
  driver.keyPressed(VK_SPACE);
  for (int t = 0; t < ticks && !played.tk.windowClosed; ++t) {
    if (t % 400 == 150) stick.set(0, 32767, 0);        // hard left for a while
    if (t % 400 == 170) stick.set(32767, 32767, 0);
    if (t == 900) stick.failReads();
    if (t == 1000) stick.set(32767, 32767, 1);         // button 1
    if (t == 1003) stick.set(32767, 32767, 0);
    driver.tickDue();
  }
  driver.closeAsked();
  return {file.str(), played.lines()};
}

// The trace of a scripted run of the recording, and its exit status.
std::vector<std::string> ScriptedTrace(const std::string& recording, int wantStatus = 0) {
  const Recording read = [&] {
    std::istringstream in(recording);
    return ReadRecording(in);
  }();
  RunSettings line;
  line.seed = read.start.seed;
  line.progress = Progress{read.start.continueStage, read.start.zoom};
  line.joystick = read.start.joystick;
  std::istringstream script(recording);
  std::ostringstream trace, errors;
  EXPECT_EQ(RunScript(line, kFolder, script, trace, errors), wantStatus) << errors.str();
  std::vector<std::string> lines;
  std::istringstream in(trace.str());
  for (std::string text; std::getline(in, text);) lines.push_back(text);
  return lines;
}

// The trace of the recording played back by the replay driver as the window would, in a folder
// whose stage list is missing: the one the recording carries plays.
std::vector<std::string> ReplayTrace(const std::string& text, bool wantClosed, int speed = 1) {
  std::istringstream in(text);
  Recording recording = ReadRecording(in);
  const test::DataDir elsewhere;
  const std::string folder = elsewhere.path().string() + "/";
  TracedGame replayed(Progress{recording.start.continueStage, recording.start.zoom}, folder, true);
  CarriedStageList carried(replayed.tk.files(), StageListPath(folder), recording.start.stageList.value());
  replayed.tk.useFiles(carried);
  ReplayDriver replay(replayed.tracing, recording, replayed.tk.joystick, replayed.tk.clock,
                      [&] { return replayed.tk.windowClosed; }, speed);
  replayed.game.Form_Load();
  replayed.tracing.loaded();
  // Keys from the keyboard do not reach a replayed game.
  replay.keyPressed(VK_ESCAPE);
  for (int guard = 0; !replay.finished() && guard < 100000; ++guard) {
    const std::string before = replayed.trace.str();
    replay.tickDue();
    // Each tick of the window plays `speed` recorded ticks, fewer only at the end.
    const std::string added = replayed.trace.str().substr(before.size());
    int ticks = 0;
    for (size_t at = added.find("\"ev\":\"tick\""); at != std::string::npos; at = added.find("\"ev\":\"tick\"", at + 1)) ++ticks;
    if (!replay.finished()) {
      EXPECT_EQ(ticks, speed) << "at window tick " << guard;
    }
  }
  EXPECT_EQ(replayed.tk.windowClosed, wantClosed);
  return replayed.lines();
}

void ExpectSameTrace(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want[i]) << "first difference at event " << i;
}

TEST(RecordReplay, AScriptedRunOfTheRecordingTracesTheSameGame) {
  const RecordedGame played = PlayAndRecord(3000);
  ASSERT_NE(played.recording.find("\njoy 0 32767 0\n"), std::string::npos) << played.recording;
  ASSERT_NE(played.recording.find("\njoyfail\n"), std::string::npos);
  ASSERT_NE(played.recording.find("\nkey 40\n"), std::string::npos) << "the computer player never pressed Down";
  ExpectSameTrace(ScriptedTrace(played.recording), played.trace);
}

TEST(RecordReplay, TheReplayDriverPlaysTheRecordingToTheSameGameAtEverySpeed) {
  const RecordedGame played = PlayAndRecord(2000);
  // Its clear time too, which only the ticks played make.
  ASSERT_TRUE(std::any_of(played.trace.begin(), played.trace.end(), [](const std::string& line) {
    return line.find("\"State\":6,") != std::string::npos && line.find("\"ClearTime\":\"00:00:00\"") == std::string::npos;
  })) << "no stage cleared in a second or more";
  for (int speed : {1, 2, 4, 8}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    ExpectSameTrace(ReplayTrace(played.recording, true, speed), played.trace);
  }
}

TEST(RecordReplay, ARecordingCutOffMidLineReplaysUpToItsLastWholeLine) {
  const RecordedGame played = PlayAndRecord(1500);
  const std::string& whole = played.recording;
  // The process killed while writing the last tick line before the close: "tick 3" left as "tic".
  const size_t lastTicks = whole.rfind("\ntick", whole.rfind("close\n") - 2) + 1;
  const std::string cut = whole.substr(0, lastTicks + 3);
  const std::vector<std::string> trace = ReplayTrace(cut, false);
  ExpectSameTrace(trace, ReplayTrace(whole.substr(0, lastTicks), false));
  ASSERT_LT(trace.size(), played.trace.size());
  ExpectSameTrace(trace, std::vector<std::string>(played.trace.begin(), played.trace.begin() + trace.size()));
  // A scripted run takes the cut line for a bad one, after the same trace lines.
  ExpectSameTrace(ScriptedTrace(cut, 2), trace);
}

}  // namespace
}  // namespace koromu
