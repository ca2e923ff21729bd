#pragma once
// Whole-file reads and writes, the only way the rules touch files. An owner can put another
// Files in front of the disk: one that serves a stage list from memory, or keeps the progress
// somewhere else.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace koromu {

// The progress file and the view setting are a few bytes each: this much of either is read,
// whatever the file's size.
inline constexpr std::size_t kSmallFileLimit = 4096;

// What a read found: the file's bytes, no such file, or a file that is there but could not be
// read, and why.
struct FileRead {
  std::optional<std::string> bytes;  // what was read, when it could be
  std::string failure;               // unread: why, or empty when there is no such file

  bool missing() const { return !bytes && failure.empty(); }
};

class Files {
 public:
  virtual ~Files() = default;

  // The first `limit` bytes of the file (all of it when it is shorter); a caller that must know
  // whether there was more asks for one byte more than it takes.
  virtual FileRead read(const std::string& path, std::size_t limit) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Writes path + ".new" and renames it over path, so the old file stays whole until the new one
  // is complete. Returns "" on success, else the reason.
  virtual std::string replace(const std::string& path, std::string_view bytes) = 0;
};

// The files on disk. A replace is flushed to the disk before and after the rename, so a power
// cut leaves the old file or the new one.
class DiskFiles : public Files {
 public:
  FileRead read(const std::string& path, std::size_t limit) override;
  bool exists(const std::string& path) override;
  std::string replace(const std::string& path, std::string_view bytes) override;
};

}  // namespace koromu
