#include "app/window_game.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "autoplay/autoplay_driver.h"
#include "game/game.h"
#include "game/player_driver.h"
#include "game/stage_list.h"
#include "modes/data_folders.h"
#include "modes/keys_file.h"
#include "modes/save_files.h"
#include "modes/view_setting.h"
#include "recording/carried_stage_list.h"
#include "recording/recording_driver.h"
#include "recording/recording_reader.h"
#include "recording/replay_driver.h"
#include "recording/sha256.h"
#include "recording/tracing_driver.h"
#include "sdl/controller_mappings.h"
#include "sdl/key_mapping.h"
#include "sdl/sdl_toolkit.h"
#include "sdl/window_loop.h"
#include "toolkit/clock_seed.h"

namespace koromu {

namespace {

const KeyNames kSdlKeyNames{KeyFromName, KeyName};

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
  SaveFiles saves(tk, folders, std::cerr);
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
  std::optional<CarriedStageList> carriedList;
  if (recording) {
    const RecordingStart& start = recording->start;
    game.ProgressOverride = Progress{start.continueStage, start.zoom};
    tk.useJoystick(replayedJoystick.emplace(start.joystick));
    driver = &replay.emplace(*driver, recording->events, *replayedJoystick, [&tk] { return tk.closed(); },
                             line.speed.value_or(1));
    // The folder's list (missing, maybe) does not matter when the recording carries its own; the
    // sounds and the music still come from the folder.
    if (start.stageList)
      tk.useFiles(carriedList.emplace(tk.files(), StageListPath(folder), *start.stageList));
    else if (!start.stagesSha256.empty() && start.stagesSha256 != Sha256OrEmpty(tk.files().read(StageListPath(folder))))
      std::cerr << "koromu: the stage list " << StageListPath(folder)
                << " is not the one the recording was made with; the replay may play differently\n";
  }
  std::optional<autoplay::AutoplayDriver> autoplayer;
  if (line.autoplay) driver = &autoplayer.emplace(*driver, game);

  // The player's pad mappings are known before the first tick looks for a pad.
  const std::string saveFolder = SaveFolderOf(folders);
  AddControllerMappings(tk.files(), saveFolder + kControllerMappingsFile, std::cerr);
  game.Form_Load();
  if (recorder) {
    // Unreadable, the list is left out and the game says why itself.
    const std::optional<std::string> stageList = tk.files().read(StageListPath(folder));
    recorder->start(RecordingStart{seed, game.ContinueStage, game.Zoom, Sha256OrEmpty(stageList), stageList, game.JoyEnabled});
  }
  if (tracing) tracing->loaded();
  // The view last chosen with F4, kept beside the progress; a replay shows it and keeps it as it was.
  const std::string viewSetting = game.SaveFolder() + kViewSettingFile;
  tk.showSymbols(ReadSymbolView(tk.files(), viewSetting));
  if (!recording)
    tk.symbolViewSwitched = [&tk, viewSetting](bool symbols) {
      const std::string failure = WriteSymbolView(tk.files(), viewSetting, symbols);
      if (!failure.empty()) std::cerr << "koromu: cannot save the view setting to " << viewSetting << ": " << failure << '\n';
    };
  // The player's own keys; a replay plays the recorded keys and takes none.
  KeyMap keys;
  if (!recording)
    for (const KeyLine& given : ReadKeysFile(saveFolder + kKeysFile, kSdlKeyNames, std::cerr))
      keys.assign(given.key, given.gameKey);
  tk.presentIfChanged();
  RunUntilClosed(game, tk, *driver, keys);
  return 0;
}

int ListKeys(const CommandLine& line, const std::string& programFolder, std::ostream& out, std::ostream& errors) {
  const std::string path = SaveFolderOf(FindDataFolders(line.dataDir, programFolder, ThisUser())) + kKeysFile;
  out << KeysListing(std::filesystem::absolute(path).lexically_normal().string(),
                     ReadKeysFile(path, kSdlKeyNames, errors), kSdlKeyNames);
  return 0;
}

}  // namespace koromu
