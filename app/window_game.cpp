#include "app/window_game.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/output_file.h"
#include "autoplay/autoplay_driver.h"
#include "game/fatal_error.h"
#include "game/game.h"
#include "game/player_driver.h"
#include "game/stage_list.h"
#include "modes/data_folders.h"
#include "modes/keys_file.h"
#include "modes/progress_saving_driver.h"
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
#include "toolkit/printable.h"

namespace koromu {

namespace {

// Shared by readKeys and ListKeys, so --keys understands the same key names as the window game.
const KeyNames kSdlKeyNames{KeyFromName, KeyName};

std::string Sha256OrEmpty(const std::optional<std::string>& bytes) { return bytes ? Sha256Hex(*bytes) : ""; }

Recording LoadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StartFileError("cannot read the recording " + Printable(path));
  try {
    return ReadRecording(in);
  } catch (const BadScriptLine& bad) {
    throw StartFileError("the recording " + Printable(path) + " is damaged: " + bad.what());
  }
}

std::unique_ptr<OutputFile> OpenForWriting(const std::optional<std::string>& path, const std::string& what) {
  return path ? std::make_unique<OutputFile>(*path, what, std::cerr) : nullptr;
}

// Closes each file there is; whether every one was written whole.
bool CloseAll(std::initializer_list<OutputFile*> files) {
  bool whole = true;
  for (OutputFile* file : files)
    if (file && !file->close()) whole = false;
  return whole;
}

}  // namespace

int PlayWindowGame(const CommandLine& line, const std::string& programFolder) {
  const DataFolders folders = FindDataFolders(line.dataDir, programFolder, ThisUser());
  const std::string& folder = folders.data;
  const std::optional<Recording> recording =
      line.replay ? std::optional<Recording>(LoadRecording(*line.replay)) : std::nullopt;
  const uint64_t seed = recording ? recording->start.seed : line.seed.value_or(SeedFromClock());
  // Files to write are opened before the window appears, so a bad path fails at once.
  const auto recordFile = OpenForWriting(line.record, "recording");
  const auto traceFile = OpenForWriting(line.trace, "trace");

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
    driver = &tracing.emplace(*driver, game, traceFile->stream(), tk.notes);
  }
  std::optional<Recorder> recorder;
  std::optional<RecordingJoystick> recordedJoystick;
  std::optional<RecordingDriver> recordingDriver;
  if (recordFile) {
    recorder.emplace(recordFile->stream());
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
    if (start.stageList) {
      tk.useFiles(carriedList.emplace(tk.files(), StageListPath(folder), *start.stageList));
      game.StageListName = "carried in the recording " + *line.replay;
    } else if (!start.stagesSha256.empty() &&
               start.stagesSha256 != Sha256OrEmpty(StageListBytes(tk.files(), StageListPath(folder)))) {
      std::cerr << "koromu: the stage list " << Printable(StageListPath(folder))
                << " is not the one the recording was made with; the replay may play differently\n";
    }
  }
  std::optional<autoplay::AutoplayDriver> autoplayer;
  if (line.autoplay) driver = &autoplayer.emplace(*driver, game);

  // The player's pad mappings are known before the first tick looks for a pad.
  const std::string saveFolder = SaveFolderOf(folders);
  AddControllerMappings(tk.files(), saveFolder + kControllerMappingsFile, std::cerr);
  game.Form_Load();
  if (recorder) {
    // Unreadable or too long, the list is left out and the game says why itself.
    const std::optional<std::string> stageList = StageListBytes(tk.files(), StageListPath(folder));
    recorder->start(RecordingStart{seed, game.ContinueStage, game.Zoom, Sha256OrEmpty(stageList), stageList, game.JoyEnabled});
  }
  if (tracing) tracing->loaded();
  // The view last chosen with F4, kept beside the progress; a replay shows it and keeps it as it was.
  const std::string viewSetting = game.SaveFolder() + kViewSettingFile;
  tk.showSymbols(ReadSymbolView(tk.files(), viewSetting));
  if (!recording)
    tk.symbolViewSwitched = [&tk, viewSetting](bool symbols) {
      const std::string failure = WriteSymbolView(tk.files(), viewSetting, symbols);
      if (!failure.empty())
        std::cerr << "koromu: cannot save the view setting to " << Printable(viewSetting) << ": " << failure << '\n';
    };
  // The player's own keys; a replay plays the recorded keys and takes none.
  KeyMap keys;
  if (!recording)
    for (const KeyLine& given : ReadKeysFile(tk.files(), saveFolder + kKeysFile, kSdlKeyNames, std::cerr))
      keys.assign(given.key, given.gameKey);
  int status = 0;
  try {
    tk.presentIfChanged();
    // Outermost, so each change is saved once the window's event has done all it brings.
    ProgressSavingDriver saving(*driver, game);
    RunUntilClosed(game, tk, saving, keys);
  } catch (const FatalError&) {
    throw;  // nothing is saved
  } catch (const std::exception& error) {
    // Anything else (a failed allocation, a filesystem error) ends the game as a close would,
    // keeping the progress.
    std::cerr << "koromu: " << Printable(error.what()) << '\n';
    game.Form_Unload();
    status = 1;
  }
  return CloseAll({recordFile.get(), traceFile.get()}) ? status : 1;
}

int ListKeys(const CommandLine& line, const std::string& programFolder, std::ostream& out, std::ostream& errors) {
  const std::string path = SaveFolderOf(FindDataFolders(line.dataDir, programFolder, ThisUser())) + kKeysFile;
  DiskFiles disk;
  out << KeysListing(std::filesystem::absolute(path).lexically_normal().string(),
                     ReadKeysFile(disk, path, kSdlKeyNames, errors), kSdlKeyNames);
  return 0;
}

}  // namespace koromu
