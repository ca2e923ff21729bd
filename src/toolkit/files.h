#pragma once
// Whole-file reads and writes, the only way the rules touch files. An owner can put another
// Files in front of the disk: one that serves a stage list from memory, or keeps the progress
// somewhere else.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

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

// What a save puts in a file's place, made from what the file holds at the moment it is written
// (nothing when there is no such file), which another copy of the game may have changed since
// this one read it.
using FileMerge = std::function<std::string(const std::optional<std::string>& now)>;

// What a replace did: the file written with these bytes, or not, and why.
struct FileReplaced {
  std::string failure;     // empty when written
  bool leftAlone = false;  // not a file the game replaces (see DiskFiles): trying again changes nothing
  std::string bytes;       // what was written

  bool written() const { return failure.empty(); }
};

class Files {
 public:
  virtual ~Files() = default;

  // The first `limit` bytes of the file (all of it when it is shorter); a caller that must know
  // whether there was more asks for one byte more than it takes.
  virtual FileRead read(const std::string& path, std::size_t limit) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Replaces the whole file with what `merge` makes of the first kSmallFileLimit bytes it holds,
  // under a lock every copy of the game takes for its saves, so that no other copy's save comes
  // between that read and the write. The old file stays whole until the new one is complete. A
  // file that is there but cannot be read is not written.
  virtual FileReplaced replace(const std::string& path, const FileMerge& merge) = 0;
};

// The files on disk. A replace locks the folder of `path` (an advisory lock on the folder itself,
// waited for a second at most: a folder that cannot be locked, or a lock that is not given up,
// is saved in unlocked), writes a new file of a name of its own beside the one it replaces,
// flushes it and renames it into place, so a power cut leaves the old file or the new one, and
// two copies saving at once never write into one file. A link is followed to a regular file of
// the user's own, whose folder then takes the new file; the mode of a file replaced is kept. A
// file the user may not write, one that is not a regular file, and a link to anything else are
// left alone.
class DiskFiles : public Files {
 public:
  FileRead read(const std::string& path, std::size_t limit) override;
  bool exists(const std::string& path) override;
  FileReplaced replace(const std::string& path, const FileMerge& merge) override;
};

}  // namespace koromu
