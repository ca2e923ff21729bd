#pragma once
#include <string>

#include "app/command_line.h"

namespace koromu {

// Opens the real window and runs the game until it closes; returns the exit status.
int RunWindow(const CommandLine& line, const std::string& programFolder);

}  // namespace koromu
