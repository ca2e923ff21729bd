#include "app/window_game.h"

#include <iostream>

#include "game/stage_list.h"
#include "modes/view_setting.h"
#include "recording/sha256.h"
#include "sdl/window_loop.h"
#include "toolkit/clock_seed.h"

namespace koromu {

namespace {

std::string Sha256OrEmpty(const std::optional<std::string>& bytes) { return bytes ? Sha256Hex(*bytes) : ""; }

std::optional<Recording> LoadRecording(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw StartFileError("cannot read the recording " + *path);
  try {
    return ReadRecording(in);
  } catch (const BadScriptLine& bad) {
    throw StartFileError("the recording " + *path + " is damaged: " + bad.what());
  }
}

std::unique_ptr<std::ofstream> OpenForWriting(const std::optional<std::string>& path, const std::string& what) {
  if (!path) return nullptr;
  auto out = std::make_unique<std::ofstream>(*path, std::ios::binary | std::ios::trunc);
  if (!*out) throw StartFileError("cannot write the " + what + " " + *path);
  return out;
}

SdlToolkit& StartingOn(SdlToolkit& tk, Files* files) {
  if (files) tk.useFiles(*files);
  return tk;
}

}  // namespace

WindowGame::WindowGame(const CommandLine& line, const DataFolders& folders, Files* files)
    : folders_(folders),
      recording_(LoadRecording(line.replay)),
      seed_(recording_ ? recording_->start.seed : line.seed.value_or(SeedFromClock())),
      recordFile_(OpenForWriting(line.record, "recording")),
      traceFile_(OpenForWriting(line.trace, "trace")),
      tk_(SdlToolkit::Config{folders_.data, seed_}, LoadArtwork()),
      saves_(StartingOn(tk_, files), folders_, std::cerr),
      game_(tk_),
      player_(game_) {
  game_.ProgressOverride = line.progress;
  setUpDrivers(line);
  game_.Form_Load();
  const std::string& folder = folders_.data;
  if (recorder_) {
    // Unreadable, the list is left out and the game says why itself.
    const std::optional<std::string> stageList = tk_.files().read(StageListPath(folder));
    recorder_->start(
        RecordingStart{seed_, game_.ContinueStage, game_.Zoom, Sha256OrEmpty(stageList), stageList, game_.JoyEnabled});
  }
  if (tracing_) tracing_->loaded();
  keepSymbolView();
  tk_.presentIfChanged();
}

void WindowGame::setUpDrivers(const CommandLine& line) {
  const std::string& folder = folders_.data;
  if (traceFile_) {
    tk_.keepNotes = true;
    driver_ = &tracing_.emplace(*driver_, game_, *traceFile_, tk_.notes);
  }
  if (recordFile_) {
    recorder_.emplace(*recordFile_);
    tk_.useJoystick(recordedJoystick_.emplace(tk_.joystickDevice(), *recorder_));
    driver_ = &recordingDriver_.emplace(*driver_, *recorder_);
  }
  if (recording_) {
    const RecordingStart& start = recording_->start;
    game_.ProgressOverride = Progress{start.continueStage, start.zoom};
    tk_.useJoystick(replayedJoystick_.emplace(start.joystick));
    driver_ = &replay_.emplace(*driver_, recording_->events, *replayedJoystick_, [this] { return tk_.closed(); },
                               line.speed.value_or(1));
    // The folder's list (missing, maybe) does not matter when the recording carries its own; the
    // sounds and the music still come from the folder.
    if (start.stageList)
      tk_.useFiles(carriedList_.emplace(tk_.files(), StageListPath(folder), *start.stageList));
    else if (!start.stagesSha256.empty() && start.stagesSha256 != Sha256OrEmpty(tk_.files().read(StageListPath(folder))))
      std::cerr << "koromu: the stage list " << StageListPath(folder)
                << " is not the one the recording was made with; the replay may play differently\n";
  }
  if (line.autoplay) driver_ = &autoplayer_.emplace(*driver_, game_);
}

// The view last chosen with F4, kept beside the progress; a replay shows it and keeps it as it was.
void WindowGame::keepSymbolView() {
  const std::string viewSetting = game_.SaveFolder() + kViewSettingFile;
  tk_.showSymbols(ReadSymbolView(tk_.files(), viewSetting));
  if (!recording_)
    tk_.symbolViewSwitched = [this, viewSetting](bool symbols) {
      const std::string failure = WriteSymbolView(tk_.files(), viewSetting, symbols);
      if (!failure.empty()) std::cerr << "koromu: cannot save the view setting to " << viewSetting << ": " << failure << '\n';
    };
}

int PlayWindowGame(const CommandLine& line, const std::string& programFolder) {
  WindowGame play(line, FindDataFolders(line.dataDir, programFolder, ThisUser()), nullptr);
  RunUntilClosed(play.game(), play.toolkit(), play.driver());
  return 0;
}

}  // namespace koromu
