// Files on disk.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "toolkit/files.h"

namespace koromu {

// Reads, probes and replaces whole files, reporting file-system failures through return values: an
// empty optional, false or the system's error text.
std::optional<std::string> DiskFiles::read(const std::string& path) {
  // A folder opens but throws on reading; a device or pipe could block the game.
  std::error_code error;
  // With the error argument, a missing path gives false instead of an exception.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool DiskFiles::exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string DiskFiles::replace(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return std::strerror(errno);
  std::string failure;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) failure = std::strerror(errno);
  // The close comes first in the condition so it runs even after a failed write. It flushes
  // buffered bytes, so a full disk may show only here.
  if (std::fclose(file) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  // Covers a failed rename too, when the copy is complete but unused.
  if (!failure.empty()) std::remove(temporary.c_str());
  return failure;
}

}  // namespace koromu
