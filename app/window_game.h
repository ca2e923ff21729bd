#pragma once
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/command_line.h"

namespace koromu {

// A file named on the command line that cannot be used (a recording to replay, a file to write).
class StartFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game in the window with whatever the command line adds (the computer player, a recording
// written or replayed, a trace), until the window closes. SDL video and fonts must be up.
// Returns the exit status; throws StartFileError, and FatalError for the game's own.
int PlayWindowGame(const CommandLine& line, const std::string& programFolder);

// --keys: the keys file the window game reads, named by its full path, and its lines in force.
int ListKeys(const CommandLine& line, const std::string& programFolder, std::ostream& out, std::ostream& errors);

}  // namespace koromu
