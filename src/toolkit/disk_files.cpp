// Files on disk: reading them (disk_replace.cpp writes them).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

}  // namespace koromu
