// Files on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "toolkit/files.h"

namespace koromu {

namespace {

FileRead Unread(int error) {
  // A missing folder on the way means no such file, as a missing file does.
  if (error == ENOENT || error == ENOTDIR) return {};
  return {std::nullopt, std::strerror(error)};
}

FileRead ReadOpened(int fd, std::size_t limit) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return Unread(errno);
  // A folder opens but cannot be read; a device could feed the game for ever.
  if (S_ISDIR(status.st_mode)) return {std::nullopt, std::strerror(EISDIR)};
  if (!S_ISREG(status.st_mode)) return {std::nullopt, "not a regular file"};
  std::string bytes;
  bytes.reserve(std::min<std::size_t>(limit, static_cast<std::size_t>(status.st_size)));
  char chunk[1 << 16];
  while (bytes.size() < limit) {
    const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {std::nullopt, std::strerror(errno)};
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return {std::move(bytes), ""};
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
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

FileRead DiskFiles::read(const std::string& path, std::size_t limit) {
  // Not waiting on open, so a pipe put in the file's place cannot hold the game up.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Unread(errno);
  FileRead result = ReadOpened(fd, limit);
  close(fd);
  return result;
}

bool DiskFiles::exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string DiskFiles::replace(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  std::string failure = WriteAll(fd, bytes);
  // The bytes reach the disk before the new name does, so a power cut never leaves the name on
  // an empty file.
  if (failure.empty() && fsync(fd) != 0) failure = std::strerror(errno);
  if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) {
    std::remove(temporary.c_str());
    return failure;
  }
  SyncFolderOf(path);
  return "";
}

}  // namespace koromu
