#pragma once
// Runs a shell command and returns what it printed on standard output; reads what a run left.
#include <filesystem>
#include <string>

namespace koromu {

// `status` receives the wait status from pclose.
std::string CommandOutput(const std::string& command, int* status);

// The file's bytes, empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);

}  // namespace koromu
