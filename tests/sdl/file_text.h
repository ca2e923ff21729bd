#pragma once
// Files as the tests look at them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace koromu {

// A whole file; "" when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// How many new files of saves not made to their end (NAME.PID.RANDOM.new) a folder holds.
inline long NewFilesIn(const std::filesystem::path& folder) {
  long count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.path().extension() == ".new";
  return count;
}

}  // namespace koromu
