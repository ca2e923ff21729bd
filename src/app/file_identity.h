#pragma once
// What makes two spellings of a path the same file.
#include <cstdint>
#include <optional>
#include <string>

namespace koromu {

// A file or folder that is there: its device and inode, or on Windows its volume's serial number
// and its file index (st_ino is always 0 there).
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileId&) const = default;
};

// Nothing when there is no such file or folder, or it cannot be looked at.
std::optional<FileId> IdOfExisting(const std::string& path);

// Whether two names in one folder are one file's: byte for byte, or on Windows whatever their
// letters' case.
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace koromu
