#pragma once
// Whole-file reads and writes, the only way the rules touch files. An owner can put another
// Files in front of the disk: one that serves a stage list from memory, or keeps the progress
// somewhere else.
#include <optional>
#include <string>
#include <string_view>

namespace koromu {

class Files {
 public:
  virtual ~Files() = default;

  // The file's bytes, or nothing when it cannot be opened or read.
  virtual std::optional<std::string> read(const std::string& path) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Writes path + ".new" and renames it over path, so the old file stays whole until the new one
  // is complete. Returns "" on success, else the reason.
  virtual std::string replace(const std::string& path, std::string_view bytes) = 0;
};

// The files on disk, through the standard library.
class DiskFiles : public Files {
 public:
  std::optional<std::string> read(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::string replace(const std::string& path, std::string_view bytes) override;
};

}  // namespace koromu
