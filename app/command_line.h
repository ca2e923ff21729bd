#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.h"

namespace koromu {

struct CommandLine {
  std::optional<std::string> script;  // --script FILE ("-" is standard input): a headless run
  std::optional<uint64_t> seed;       // --seed N
  std::optional<std::string> dataDir; // --data DIR: stands for the program's folder
  std::optional<Progress> progress;   // --progress C,Z
  bool joystick = false;              // --joystick (scripted runs)
  bool autoplay = false;              // --autoplay: the computer player steers in the window
  bool proveStages = false;           // --prove-stages: play every stage headless and report
  int seeds = 5;                      // --seeds K: games per stage of the proof
  std::optional<std::string> record;  // --record FILE: write the window's game as a script
  std::optional<std::string> replay;  // --replay FILE: play a recording back in the window
  std::optional<std::string> trace;   // --trace FILE: the window's game as trace lines
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Strict decimal numbers: digits only (with a leading minus where signed), no blanks, in range.
std::optional<uint64_t> ParseUnsigned(const std::string& text, uint64_t max);
std::optional<int64_t> ParseSigned(const std::string& text, int64_t min, int64_t max);

}  // namespace koromu
