#include "app/window_game.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "autoplay/autoplay_driver.h"
#include "game/game.h"
#include "game/player_driver.h"
#include "game/stage_list.h"
#include "recording/recording_driver.h"
#include "recording/recording_reader.h"
#include "recording/replay_driver.h"
#include "recording/sha256.h"
#include "recording/tracing_driver.h"
#include "toolkit/clock_seed.h"
#include "toolkit/data_folders.h"
#include "toolkit/save_folder.h"
#include "toolkit/sdl/sdl_toolkit.h"
#include "toolkit/sdl/window_loop.h"

namespace koromu {

namespace {

// The stage list's bytes, or nothing when it cannot be read (the game then says why itself).
std::optional<std::string> StageListBytes(const std::string& folder) {
  std::ifstream in(StageListPath(folder), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Sha256OrEmpty(const std::optional<std::string>& bytes) { return bytes ? Sha256Hex(*bytes) : ""; }

Recording LoadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StartFileError("cannot read the recording " + path);
  try {
    return ReadRecording(in);
  } catch (const BadScriptLine& bad) {
    throw StartFileError("the recording " + path + " is damaged: " + bad.what());
  }
}

std::unique_ptr<std::ofstream> OpenForWriting(const std::string& path, const std::string& what) {
  auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*out) throw StartFileError("cannot write the " + what + " " + path);
  return out;
}

}  // namespace

int PlayWindowGame(const CommandLine& line, const std::string& programFolder) {
  const DataFolders folders = FindDataFolders(line.dataDir, programFolder, ThisUser());
  const std::string& folder = folders.data;
  const std::optional<Recording> recording =
      line.replay ? std::optional<Recording>(LoadRecording(*line.replay)) : std::nullopt;
  const uint64_t seed = recording ? recording->start.seed : line.seed.value_or(SeedFromClock());
  // Files to write are opened before the window appears, so a bad path fails at once.
  const auto recordFile = line.record ? OpenForWriting(*line.record, "recording") : nullptr;
  const auto traceFile = line.trace ? OpenForWriting(*line.trace, "trace") : nullptr;

  SdlToolkit tk(SdlToolkit::Config{folder, seed}, LoadArtwork());
  SaveFolder saves(tk, folders, std::cerr);
  Game game(tk);
  game.ProgressOverride = line.progress;

  // Drivers wrap one another: events the outer ones add pass through the inner ones.
  PlayerDriver player(game);
  GameDriver* driver = &player;
  std::optional<TracingDriver> tracing;
  if (traceFile) {
    tk.keepNotes = true;
    driver = &tracing.emplace(*driver, game, *traceFile, tk.notes);
  }
  std::optional<Recorder> recorder;
  std::optional<RecordingJoystick> recordedJoystick;
  std::optional<RecordingDriver> recordingDriver;
  if (recordFile) {
    recorder.emplace(*recordFile);
    tk.useJoystick(recordedJoystick.emplace(tk.joystickDevice(), *recorder));
    driver = &recordingDriver.emplace(*driver, *recorder);
  }
  std::optional<VirtualJoystick> replayedJoystick;
  std::optional<ReplayDriver> replay;
  if (recording) {
    const RecordingStart& start = recording->start;
    game.ProgressOverride = Progress{start.continueStage, start.zoom};
    tk.useJoystick(replayedJoystick.emplace(start.joystick));
    driver = &replay.emplace(*driver, recording->events, *replayedJoystick, [&tk] { return tk.closed(); },
                             line.speed.value_or(1));
    if (!start.stagesSha256.empty() && start.stagesSha256 != Sha256OrEmpty(StageListBytes(folder)))
      std::cerr << "koromu: the stage list " << StageListPath(folder)
                << " is not the one the recording was made with; the replay may play differently\n";
  }
  std::optional<autoplay::AutoplayDriver> autoplayer;
  if (line.autoplay) driver = &autoplayer.emplace(*driver, game);

  game.Form_Load();
  if (recorder) {
    const std::optional<std::string> stageList = StageListBytes(folder);
    recorder->start(RecordingStart{seed, game.ContinueStage, game.Zoom, Sha256OrEmpty(stageList), stageList, game.JoyEnabled});
  }
  if (tracing) tracing->loaded();
  tk.presentIfChanged();
  RunUntilClosed(game, tk, *driver);
  return 0;
}

}  // namespace koromu
