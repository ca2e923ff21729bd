#pragma once
#include <iosfwd>
#include <string>

#include "app/command_line.h"

namespace koromu {

// Plays the game from a script of events without a window and prints a trace line after every
// event. Returns the exit status: 0 done, 1 the game's own fatal error, 2 a bad script line.
// programFolder stands for the program's folder unless the command line gives --data.
int RunScript(const CommandLine& line, const std::string& programFolder, std::istream& script,
              std::ostream& trace, std::ostream& errors);

}  // namespace koromu
