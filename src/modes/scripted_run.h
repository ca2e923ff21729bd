#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "game/game.h"

namespace koromu {

// How a run starts, as the command line gives it.
struct RunSettings {
  std::optional<uint64_t> seed;        // the seed; nothing: from the clock
  std::optional<std::string> dataDir;  // stands for the program's folder
  std::optional<Progress> progress;    // used instead of the progress file, which is then left alone
  bool joystick = false;               // a virtual joystick is plugged in
};

// Plays the game from a script of events without a window and prints a trace line after every
// event. Returns the exit status: 0 done, 1 the game's own fatal error, 2 a bad script line.
// programFolder is the program's folder, where the data folders are looked for (modes/data_folders.h).
int RunScript(const RunSettings& settings, const std::string& programFolder, std::istream& script,
              std::ostream& trace, std::ostream& errors);

}  // namespace koromu
