#pragma once
// The steps of DiskFiles::replace (disk_replace.cpp) that each platform takes its own way: the
// folder's lock, where the new bytes go, and putting them there whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace koromu {

// The folder a path is in, "." for a bare name.
std::string FolderOf(const std::string& path);

// The lock every copy of the game takes on a folder while it saves there, waited for a second at
// most: a copy that holds it longer is stuck (stopped, or on a disk that hangs), and the save
// goes on without the lock rather than hold the game up. It holds nothing either where the
// folder cannot be locked.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  std::intptr_t held_ = -1;  // the platform's descriptor or handle
};

// Where a replace of a path writes: the path itself, or the file a link there leads to; or why
// the file is left alone.
struct ReplaceTarget {
  std::string path;
  std::optional<unsigned> kept;  // what the new file keeps of the old: its mode, on Windows its attributes
  std::string refusal;
};

ReplaceTarget TargetOf(const std::string& path);

// Writes the bytes into a new file of a name of its own beside the target, flushes it and puts
// it in the target's place, so a power cut leaves the old file or the new one; why it could not,
// the new file removed then.
std::string PutInPlace(const ReplaceTarget& target, std::string_view bytes);

}  // namespace koromu
