// Replacing a file on disk: under the folder's lock, through a new file of a name of its own,
// never through a link that leads anywhere but to a file of the user's own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "toolkit/files.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

using Clock = std::chrono::steady_clock;

// A copy holding the lock is writing a few bytes; one that holds it longer is stuck (stopped, or
// on a disk that hangs), and the save goes on without the lock rather than hold the game up.
constexpr auto kLockWait = std::chrono::seconds(1);

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The lock the copies of the game take on a folder while they save in it: an advisory lock on the
// folder itself, which leaves nothing behind in it. It holds nothing where the folder cannot be
// opened or locked, and the save goes on as it would without.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto end = Clock::now() + kLockWait;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= end) {
        close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Where a replace of a path writes: the path itself, or the file a link there leads to; or why
// the file is left alone.
struct Target {
  std::string path;
  std::optional<mode_t> mode;  // of the file replaced; none when there is none yet
  std::string refusal;
};

Target TargetOf(const std::string& path) {
  struct stat status {};
  // None yet, or not reachable, which the write then names.
  if (lstat(path.c_str(), &status) != 0) return {path, std::nullopt, ""};
  std::string target = path, which = "it";  // as the reason names it
  if (S_ISLNK(status.st_mode)) {
    std::error_code error;
    const std::string leads = Printable(std::filesystem::read_symlink(path, error).string());
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    // Another user's file would become this user's; a device or a folder is no progress file.
    if (!resolved || stat(resolved.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid())
      return {path, std::nullopt, "it is a link to " + leads + ", not to a regular file of this user's"};
    target = resolved.get();
    which = "the file it links to, " + Printable(target);
  } else if (!S_ISREG(status.st_mode)) {
    return {path, std::nullopt, "it is not a regular file"};
  }
  if (access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM))
    return {path, std::nullopt, "this user may not write " + which + " (mode " + ModeText(status.st_mode) + ")"};
  return {target, status.st_mode & 07777, ""};
}

// Creates a new file beside `target` under a name no other save takes (the program's id and a
// random number), never through a link; -1 with errno when it cannot.
int CreateBeside(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%ld.%08x.new", static_cast<long>(getpid()),
                  static_cast<unsigned>(std::random_device{}()));
    name = target + suffix;
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::string WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return std::strerror(errno);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return "";
}

// Puts the folder's new entry on the disk. The file is in place whatever this says, so a
// failure here is no failure of the replace.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

FileReplaced DiskFiles::replace(const std::string& path, const FileMerge& merge) {
  const FolderLock lock(FolderOf(path));
  const Target target = TargetOf(path);
  if (!target.refusal.empty()) return {target.refusal, true, ""};
  const FileRead now = read(target.path, kSmallFileLimit);
  // What it holds may be another copy's save, which a write would undo.
  if (!now.failure.empty()) return {"cannot read what it holds now: " + now.failure, false, ""};
  std::string bytes = merge(now.bytes);

  std::string temporary;
  const int fd = CreateBeside(target.path, temporary);
  if (fd < 0) return {std::strerror(errno), false, ""};
  std::string failure;
  if (target.mode && fchmod(fd, *target.mode) != 0) failure = std::strerror(errno);
  if (failure.empty()) failure = WriteAll(fd, bytes);
  // The bytes reach the disk before the new name does, so a power cut never leaves the name on
  // an empty file.
  if (failure.empty() && fsync(fd) != 0) failure = std::strerror(errno);
  if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && std::rename(temporary.c_str(), target.path.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) {
    unlink(temporary.c_str());
    return {failure, false, ""};
  }
  SyncFolder(FolderOf(target.path));
  return {"", false, std::move(bytes)};
}

}  // namespace koromu
