#pragma once
// A small disk of a test's own, mounted where it asks (which takes root), to be filled and given
// room again.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace koromu {

// A file filling it can be taken away to make room again.
class FullDisk {
 public:
  explicit FullDisk(const std::filesystem::path& where) : where_(where) {
    std::filesystem::create_directories(where_);
    if (mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=512k") != 0) {
      why_ = std::string("cannot mount a small disk: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~FullDisk() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::string& why() const { return why_; }  // empty when it is there
  // Fills what is left of it; whether it is full.
  bool fill() const {
    const int fd = open((where_ / "filling").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const std::string chunk(4096, 'x');
    while (fd >= 0 && write(fd, chunk.data(), chunk.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    if (fd >= 0) close(fd);
    return full;
  }
  void makeRoom() const { std::filesystem::remove(where_ / "filling"); }

 private:
  std::filesystem::path where_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace koromu
