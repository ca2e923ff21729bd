#pragma once
// Runs a shell command and returns what it printed on standard output.
#include <string>

namespace koromu {

// `status` receives the wait status from pclose.
std::string CommandOutput(const std::string& command, int* status);

}  // namespace koromu
