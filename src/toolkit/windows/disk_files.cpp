// Files on disk, through the wide-character calls so that any UTF-8 path works, and always in
// binary: bytes in are bytes out (no CR added before LF, no stop at 0x1a).
#include <windows.h>

#include <algorithm>
#include <atomic>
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
  if (GetFileType(file) != FILE_TYPE_DISK) return {std::nullopt, "not a regular file"};
  std::string bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size)) bytes.reserve(std::min<std::size_t>(limit, static_cast<std::size_t>(size.QuadPart)));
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

std::string WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    if (!WriteFile(file, bytes.data(), chunk, &put, nullptr)) return SystemErrorText(GetLastError());
    bytes.remove_prefix(put);
  }
  return "";
}

// A name beside the file that no other save, of this process or another, is using.
HANDLE CreateUniqueBeside(const std::string& path, std::string& name, DWORD& error) {
  static std::atomic<unsigned> count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(count++) + ".new";
    const HANDLE file = CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

// Another program (an antivirus, a sync client) may hold the file open for a moment.
bool HeldByAnother(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

}  // namespace

FileRead DiskFiles::read(const std::string& path, std::size_t limit) {
  const std::wstring wide = WidePath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return {std::nullopt, "Is a directory"};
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

std::string DiskFiles::replace(const std::string& path, std::string_view bytes) {
  std::string temporary;
  DWORD error = 0;
  const HANDLE file = CreateUniqueBeside(path, temporary, error);
  if (file == INVALID_HANDLE_VALUE) return SystemErrorText(error);
  std::string failure = WriteAll(file, bytes);
  // The bytes reach the disk before the new name does, so a power cut never leaves the name on
  // an empty file.
  if (failure.empty() && !FlushFileBuffers(file)) failure = SystemErrorText(GetLastError());
  CloseHandle(file);
  const std::wstring from = WidePath(temporary), to = WidePath(path);
  for (int attempt = 0; failure.empty(); ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return "";
    error = GetLastError();
    if (!HeldByAnother(error) || attempt == 20) failure = SystemErrorText(error);
    else Sleep(50);
  }
  DeleteFileW(from.c_str());
  return failure;
}

}  // namespace koromu
