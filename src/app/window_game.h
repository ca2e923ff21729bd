#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "app/output_file.h"
#include "autoplay/autoplay_driver.h"
#include "game/game.h"
#include "game/player_driver.h"
#include "modes/data_folders.h"
#include "modes/kept_file.h"
#include "modes/save_files.h"
#include "modes/saving_driver.h"
#include "modes/view_setting.h"
#include "recording/carried_stage_list.h"
#include "recording/recording_driver.h"
#include "recording/recording_reader.h"
#include "recording/replay_driver.h"
#include "recording/stage_list_watch.h"
#include "recording/tracing_driver.h"
#include "sdl/key_mapping.h"
#include "sdl/sdl_toolkit.h"

namespace koromu {

// A file named on the command line that cannot be used (a recording to replay, a file to write).
class StartFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game in the window with whatever the command line adds (the computer player, a recording
// written or replayed, a trace), loaded and shown, for a window loop to play until it closes.
// It lives as long as the game does: the window, the files written and the drivers around the
// player are its own.
class WindowGame {
 public:
  // SDL video and fonts must be up. The toolkit starts on `files` when given, else on the disk.
  // Throws StartFileError, and FatalError for the game's own.
  WindowGame(const CommandLine& line, const DataFolders& folders, Files* files);
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  Game& game() { return game_; }
  SdlToolkit& toolkit() { return tk_; }
  // What the window loop hands its events to: the outermost of the drivers, which saves the
  // progress and the view whenever an event has changed them.
  GameDriver& driver() { return *saving_; }
  // What the player's keys stand for (the keys file); a replay takes none.
  const KeyMap& keys() const { return keys_; }

  // Anything but the game's own fatal error (a failed allocation, a filesystem error) ends the
  // game as a close would, keeping the progress; it is said on standard error.
  void endAfter(const std::exception& error);
  // Closes the recording and the trace; whether every one was written whole.
  bool closeFiles();

 private:
  void setUpDrivers(const CommandLine& line);
  void watchStageList(const std::string& recordingPath, const std::optional<std::string>& carried);
  void keepSymbolView();
  void readKeys();

  DataFolders folders_;
  std::optional<Recording> recording_;
  uint64_t seed_;
  // Opened before the window appears, so a bad path fails at once.
  std::unique_ptr<OutputFile> recordFile_, traceFile_;
  SdlToolkit tk_;
  SaveFiles saves_;
  Game game_;
  KeyMap keys_;

  // Drivers wrap one another: events the outer ones add pass through the inner ones.
  PlayerDriver player_;
  GameDriver* driver_ = &player_;
  std::optional<TracingDriver> tracing_;
  std::optional<Recorder> recorder_;
  std::optional<RecordingJoystick> recordedJoystick_;
  std::optional<RecordingDriver> recordingDriver_;
  std::optional<StageListWatch> listWatch_;
  std::optional<VirtualJoystick> replayedJoystick_;
  std::optional<VirtualClock> replayedClock_;
  std::optional<ReplayDriver> replay_;
  std::optional<CarriedStageList> carriedList_;
  std::optional<autoplay::AutoplayDriver> autoplayer_;
  KeptProgress keptProgress_{game_};
  std::optional<SymbolViewFile> symbolView_;
  std::optional<SavingDriver> saving_;
};

// The window game of the command line in folders under programFolder, until the window closes.
// Returns the exit status; throws as WindowGame does.
int PlayWindowGame(const CommandLine& line, const std::string& programFolder);

// --keys: the keys file the window game reads, named by its full path, and its lines in force.
int ListKeys(const CommandLine& line, const std::string& programFolder, std::ostream& out, std::ostream& errors);

}  // namespace koromu
