// A replace's steps on POSIX files: the folder's advisory lock, a link followed only to a file of
// the user's own, a new file made never through a link.
#include "toolkit/replace_steps.h"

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

#include "toolkit/printable.h"

namespace koromu {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLockWait = std::chrono::seconds(1);

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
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

// An advisory lock on the folder itself, which leaves nothing behind in it.
FolderLock::FolderLock(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const auto end = Clock::now() + kLockWait;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= end) {
      close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  held_ = fd;
}

FolderLock::~FolderLock() {
  if (held_ >= 0) close(static_cast<int>(held_));
}

ReplaceTarget TargetOf(const std::string& path) {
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

std::string PutInPlace(const ReplaceTarget& target, std::string_view bytes) {
  std::string temporary;
  const int fd = CreateBeside(target.path, temporary);
  if (fd < 0) return std::strerror(errno);
  std::string failure;
  if (target.kept && fchmod(fd, static_cast<mode_t>(*target.kept)) != 0) failure = std::strerror(errno);
  if (failure.empty()) failure = WriteAll(fd, bytes);
  // The bytes reach the disk before the new name does, so a power cut never leaves the name on
  // an empty file.
  if (failure.empty() && fsync(fd) != 0) failure = std::strerror(errno);
  if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && std::rename(temporary.c_str(), target.path.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) {
    unlink(temporary.c_str());
    return failure;
  }
  SyncFolder(FolderOf(target.path));
  return "";
}

}  // namespace koromu
