/*
 * Identifies files by what the file system reports, not by spelling.
 */
#include "app/file_identity.h"

#include <sys/stat.h>

namespace koromu {

std::optional<FileId> IdOfExisting(const std::string& path) {
  struct stat found {};
  // stat follows symbolic links, so a link yields its target's identity.
  if (stat(path.c_str(), &found) != 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(found.st_dev), static_cast<std::uint64_t>(found.st_ino)};
}

bool SameFileName(const std::string& a, const std::string& b) { return a == b; }

}  // namespace koromu
