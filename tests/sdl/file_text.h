#pragma once
// Files as the tests look at them, and the few they make.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// Every file under the folder with what it holds (a folder holds "").
inline std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    contents[entry.path().string()] = entry.is_regular_file() ? FileText(entry.path()) : "";
  return contents;
}

// How often `part` is in the text, as a message said once or more.
inline int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A stage list of stages with nothing to clear but garbage, of which there is none: the first
// landing clears each.
inline std::string QuickStages(int count) {
  std::string list;
  for (int stage = 0; stage < count; ++stage) list += "10,4,4,1,6,0,0\n";
  return list + "0,0,0,0,0,0,0\n";
}

}  // namespace koromu
