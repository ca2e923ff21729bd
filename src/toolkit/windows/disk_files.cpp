// Files on disk: reading them (disk_replace.cpp writes them), through the wide-character calls so
// that any UTF-8 path works, and in binary: bytes in are bytes out.
#include <windows.h>

#include <algorithm>
#include <string>

#include "toolkit/files.h"
#include "toolkit/windows/wide_text.h"

namespace koromu {

namespace {

FileRead Unread(DWORD error) {
  // A missing folder on the way means no such file, as a missing file does.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
  return {std::nullopt, SystemErrorText(error)};
}

FileRead ReadOpened(HANDLE file, std::size_t limit) {
  // A pipe or a device could feed the game for ever.
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return {std::nullopt, "not a regular file"};
  std::string bytes;
  const auto size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(limit, size)));
  char chunk[1 << 16];
  while (bytes.size() < limit) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size())), &got, nullptr))
      return {std::nullopt, SystemErrorText(GetLastError())};
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return {std::move(bytes), ""};
}

}  // namespace

FileRead DiskFiles::read(const std::string& path, std::size_t limit) {
  const std::wstring wide = WidePath(path);
  // A folder does not open as a file at all: said as a folder, not as a denied access.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return {std::nullopt, "Is a directory"};
  // Opening a pipe's name never waits for it: the open fails at once when it is busy.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Unread(GetLastError());
  FileRead result = ReadOpened(file, limit);
  CloseHandle(file);
  return result;
}

bool DiskFiles::exists(const std::string& path) {
  return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace koromu
