/*
 * Puts together the window game the command line asks for, plays it, and turns the outcome into an
 * exit status. The constructor opens the files, swaps the toolkit's joystick, clock and files for
 * recorded or replayed ones where needed, and chains the drivers, all before the game loads.
 * Recording starts only after loading, since it notes the state the game begins with. Once the
 * loop ends, the output files are closed and checked, because a failure there changes the status.
 */
#include "app/window_game.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/fatal_error.h"
#include "game/stage_list.h"
#include "modes/keys_file.h"
#include "recording/sha256.h"
#include "sdl/controller_mappings.h"
#include "sdl/window_loop.h"
#include "toolkit/clock_seed.h"
#include "toolkit/printable.h"
#include "toolkit/utf8_path.h"

namespace koromu {

namespace {

const KeyNames kSdlKeyNames{KeyFromName, KeyName};

std::string Sha256OrEmpty(const std::optional<std::string>& bytes) { return bytes ? Sha256Hex(*bytes) : ""; }

// Nothing to replay gives nullopt. A file that cannot be opened and one that cannot be parsed both
// end as StartFileError, with different messages.
std::optional<Recording> LoadRecording(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw StartFileError("cannot read the recording " + Printable(*path));
  try {
    return ReadRecording(in);
  } catch (const BadScriptLine& bad) {
    throw StartFileError("the recording " + Printable(*path) + " is damaged: " + bad.what());
  }
}

std::unique_ptr<OutputFile> OpenForWriting(const std::optional<std::string>& path, const std::string& what) {
  return path ? std::make_unique<OutputFile>(*path, what, std::cerr) : nullptr;
}

// Called inside the initializer of saves_, so the given files are in use before saves_ and game_
// are built on the toolkit.
SdlToolkit& StartingOn(SdlToolkit& tk, Files* files) {
  if (files) tk.useFiles(*files);
  return tk;
}

}  // namespace

// Members are built in the order the class declares them: the recording is read before seed_,
// which tk_ then takes. A recording's seed wins over the one on the command line, and the clock's
// serves when neither is given.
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
  // Set before setUpDrivers, which replaces it with the recording's own progress in a replay.
  game_.ProgressOverride = line.progress;
  setUpDrivers(line);
  // The player's pad mappings are known before the first tick looks for a pad.
  tk_.joystickDevice().useMappings(
      ControllerMappings(tk_.files(), SaveFolderOf(folders_) + kControllerMappingsFile, std::cerr));
  // The joystick, clock, files and progress override must be in place by now, because the game
  // loads with them.
  game_.Form_Load();
  if (recorder_) {
    // Unreadable or too long, the list is left out and the game says why itself.
    const std::optional<std::string> stageList = StageListBytes(tk_.files(), StageListPath(folders_.data));
    recorder_->start(
        RecordingStart{seed_, game_.ContinueStage, game_.Zoom, Sha256OrEmpty(stageList), stageList, game_.JoyEnabled});
    // The watch goes in after the list was read above, with those same bytes as the list to
    // compare against.
    watchStageList(*line.record, stageList);
  }
  if (tracing_) tracing_->loaded();
  keepSymbolView();
  readKeys();
  tk_.presentIfChanged();
  // Outermost, so each change is saved once the window's event has done all it brings.
  std::vector<KeptFile*> kept{&keptProgress_};
  if (symbolView_) kept.push_back(&*symbolView_);
  // Takes the finished chain as its inner driver, so nothing may be wrapped around driver_ after
  // this.
  saving_.emplace(*driver_, tk_, std::move(kept));
}

// Each step wraps the chain built so far and becomes the new driver_, so the order here runs from
// the inside out: tracing, recording, replay, computer player. With a recording and the computer
// player both on, a key the computer presses goes through recordingDriver_ and then to player_,
// and so is recorded like a key from the window.
void WindowGame::setUpDrivers(const CommandLine& line) {
  const std::string& folder = folders_.data;
  if (traceFile_) {
    tk_.keepNotes = true;
    driver_ = &tracing_.emplace(*driver_, game_, traceFile_->stream(), tk_.notes);
  }
  if (recordFile_) {
    recorder_.emplace(recordFile_->stream());
    tk_.useJoystick(recordedJoystick_.emplace(tk_.joystickDevice(), *recorder_));
    driver_ = &recordingDriver_.emplace(*driver_, *recorder_);
  }
  if (recording_) {
    const RecordingStart& start = recording_->start;
    // Overrides the progress from the command line, so the replay begins at the recording's stage
    // and zoom.
    game_.ProgressOverride = Progress{start.continueStage, start.zoom};
    tk_.useJoystick(replayedJoystick_.emplace(start.joystick));
    tk_.useClock(replayedClock_.emplace());
    driver_ = &replay_.emplace(*driver_, *recording_, *replayedJoystick_, *replayedClock_,
                               [this] { return tk_.closed(); }, line.speed.value_or(1));
    // The path is copied into the function, since this object may outlive the command line it was
    // built from.
    replay_->stageListEdited = [path = *line.replay] {
      std::cerr << "koromu: here the game of the recording " << Printable(path)
                << " read a stage list edited since it began; the replay plays on with the list the recording carries, "
                   "and may play other stages from here\n";
    };
    // The folder's list (missing, maybe) does not matter when the recording carries its own; the
    // sounds and the music still come from the folder.
    if (start.stageList) {
      // Wraps the files in use until now, so this must come before the game loads its list.
      tk_.useFiles(carriedList_.emplace(tk_.files(), StageListPath(folder), *start.stageList));
      game_.StageListName = "carried in the recording " + *line.replay;
    } else if (!start.stagesSha256.empty() &&
               start.stagesSha256 != Sha256OrEmpty(StageListBytes(tk_.files(), StageListPath(folder)))) {
      std::cerr << "koromu: the stage list " << Printable(StageListPath(folder))
                << " is not the one the recording was made with; the replay may play differently\n";
    }
  }
  if (line.autoplay) driver_ = &autoplayer_.emplace(*driver_, game_);
}

// The recording carries the list the game began with; one read since that differs is marked in
// it, and said once.
void WindowGame::watchStageList(const std::string& recordingPath, const std::optional<std::string>& carried) {
  const std::string path = StageListPath(folders_.data);
  // The callback uses recorder_, which the constructor has already started; both paths are held by
  // value because it may run long after this method returns.
  tk_.useFiles(listWatch_.emplace(tk_.files(), path, carried, [this, path, recordingPath] {
    recorder_->stageListEdited();
    std::cerr << "koromu: the stage list " << Printable(path)
              << " is not the one the game began with; the recording " << Printable(recordingPath)
              << " carries the list as it was then and is marked here, so its replay may play other stages from here\n";
  }));
}

// The view last chosen with F4, kept beside the progress; a replay shows it and keeps it as it was.
void WindowGame::keepSymbolView() {
  const std::string path = game_.SaveFolder() + kViewSettingFile;
  if (recording_) {
    // The file object is temporary and symbolView_ stays empty, so the constructor does not add
    // the view to what saving_ keeps.
    tk_.showSymbols(SymbolViewFile(tk_.files(), path).symbols());
    return;
  }
  tk_.showSymbols(symbolView_.emplace(tk_.files(), path).symbols());
  tk_.symbolViewSwitched = [this](bool symbols) {
    symbolView_->choose(symbols);
    symbolView_->keep(tk_);
  };
}

// The player's own keys; a replay plays the recorded keys and takes none.
void WindowGame::readKeys() {
  // keys_ stays as it was built, and the keys file is not even read.
  if (recording_) return;
  for (const KeyLine& given : ReadKeysFile(tk_.files(), SaveFolderOf(folders_) + kKeysFile, kSdlKeyNames, std::cerr))
    keys_.assign(given.key, given.gameKey);
}

void WindowGame::endAfter(const std::exception& error) {
  std::cerr << "koromu: " << Printable(error.what()) << '\n';
  game_.Form_Unload();
}

bool WindowGame::closeFiles() {
  bool whole = true;
  // Both files are closed even when the first one fails, so each gets its own message.
  for (OutputFile* file : {recordFile_.get(), traceFile_.get()})
    if (file && !file->close()) whole = false;
  return whole;
}

// The game is built outside the try block, so a failure to start goes to the caller and endAfter
// is not run on a half-built game.
int PlayWindowGame(const CommandLine& line, const std::string& programFolder) {
  WindowGame play(line, FindDataFolders(line.dataDir, programFolder, ThisUser()), nullptr);
  int status = 0;
  try {
    RunUntilClosed(play.game(), play.toolkit(), play.driver(), play.keys());
  } catch (const FatalError&) {
    // This handler stands before the general one so that a fatal error never reaches endAfter. The
    // output files are then closed by their destructors.
    throw;  // nothing is saved
  } catch (const std::exception& error) {
    play.endAfter(error);
    status = 1;
  }
  // A recording or trace that was not written whole turns a status of 0 into 1.
  return play.closeFiles() ? status : 1;
}

// Needs no window and no game: it finds the same path as readKeys and reads it from the disk.
// Problems in the file go to errors, and the status is still 0.
int ListKeys(const CommandLine& line, const std::string& programFolder, std::ostream& out, std::ostream& errors) {
  const std::string path = SaveFolderOf(FindDataFolders(line.dataDir, programFolder, ThisUser())) + kKeysFile;
  DiskFiles disk;
  out << KeysListing(PathText(std::filesystem::absolute(Utf8Path(path)).lexically_normal()),
                     ReadKeysFile(disk, path, kSdlKeyNames, errors), kSdlKeyNames);
  return 0;
}

}  // namespace koromu
