#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "modes/scripted_run.h"

namespace koromu {

// The run settings: --seed N, --data DIR, --progress C,Z, --joystick.
struct CommandLine : RunSettings {
  bool help = false;                  // --help: the usage on standard output
  bool version = false;               // --version: the program's version
  std::optional<std::string> script;  // --script FILE ("-" is standard input): a headless run
  bool autoplay = false;              // --autoplay: the computer player steers in the window
  bool proveStages = false;           // --prove-stages: play every stage headless and report
  int seeds = 5;                      // --seeds K: games per stage of the proof
  std::optional<std::string> record;  // --record FILE: write the window's game as a script
  std::optional<std::string> replay;  // --replay FILE: play a recording back in the window
  std::optional<int> speed;           // --speed N: recorded ticks a replay plays per tick of the window
  std::optional<std::string> trace;   // --trace FILE: the window's game as trace lines
  bool keys = false;                  // --keys: print the player's own keys that are in force
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace koromu
