// A replace's steps on Windows: a lock file in the folder, a link followed only to a file of the
// user's own, a new file made never through a link and moved into place with write-through.
#include "toolkit/replace_steps.h"

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/printable.h"
#include "toolkit/windows/wide_text.h"

namespace koromu {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLockWait = std::chrono::seconds(1);

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct Closing {
  HANDLE handle;
  ~Closing() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information)) return std::nullopt;
  return information;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Whether the name holds the file locked, or another since.
bool StillNamed(HANDLE file, const std::wstring& name) {
  const Closing named{CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr)};
  if (named.handle == INVALID_HANDLE_VALUE) return false;
  const auto locked = InformationOf(file), now = InformationOf(named.handle);
  return locked && now && SameFile(*locked, *now);
}

// Whether the file's owner is this process's user, or the owner its new files get (the
// Administrators' group for an elevated program).
bool OwnedByThisUser(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS)
    return false;
  bool own = false;
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    for (const TOKEN_INFORMATION_CLASS which : {TokenUser, TokenOwner}) {
      DWORD size = 0;
      GetTokenInformation(token, which, nullptr, 0, &size);
      std::vector<BYTE> information(size);
      if (!GetTokenInformation(token, which, information.data(), size, &size)) continue;
      const PSID sid = which == TokenUser ? reinterpret_cast<TOKEN_USER*>(information.data())->User.Sid
                                          : reinterpret_cast<TOKEN_OWNER*>(information.data())->Owner;
      own = own || EqualSid(owner, sid);
    }
    CloseHandle(token);
  }
  LocalFree(descriptor);
  return own;
}

// A symbolic link or a junction. A file the cloud keeps or Windows compresses is a reparse point
// too, but the file itself.
bool IsLink(HANDLE name, DWORD attributes) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         GetFileInformationByHandleEx(name, FileAttributeTagInfo, &tag, sizeof tag) &&
         IsReparseTagNameSurrogate(tag.ReparseTag);
}

std::optional<std::string> FinalPathOf(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
  if (length >= path.size()) {
    path.resize(length);
    length = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
  }
  if (length == 0 || length >= path.size()) return std::nullopt;
  path.resize(length);
  return Utf8Text(path);
}

// Creates a new file beside `target` under a name no other save takes (the program's id and a
// random number), never through a link: a name that is there, whatever it is, is passed over.
HANDLE CreateBeside(const std::string& target, DWORD attributes, std::string& name, DWORD& error) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%lu.%08x.new", GetCurrentProcessId(),
                  static_cast<unsigned>(std::random_device{}()));
    name = target + suffix;
    const HANDLE file = CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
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

// Another program (an antivirus, a sync client) may hold the file open for a moment.
bool HeldByAnother(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

}  // namespace

// LockFileEx on a file koromu.lock there, which the holder removes before it lets go, so that it
// leaves nothing behind (but after a crash). A copy that locked a file already removed from the
// name, whatever the way Windows removes names, tries again on the file the name holds now.
FolderLock::FolderLock(const std::string& folder) {
  const std::wstring name = WidePath(folder + "\\koromu.lock");
  for (const auto end = Clock::now() + kLockWait; Clock::now() < end; Sleep(2)) {
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // Denied for a name on its way out, which goes once its last holder closes it; denied
      // with no file there, the folder takes no new file.
      if (GetLastError() != ERROR_ACCESS_DENIED) return;
      if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) return;
      continue;
    }
    OVERLAPPED whole{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole) &&
        StillNamed(file, name)) {
      held_ = reinterpret_cast<std::intptr_t>(file);
      return;
    }
    CloseHandle(file);
  }
}

FolderLock::~FolderLock() {
  if (held_ == -1) return;
  const HANDLE file = reinterpret_cast<HANDLE>(held_);
  FILE_DISPOSITION_INFO remove{TRUE};
  SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
  CloseHandle(file);
}

ReplaceTarget TargetOf(const std::string& path) {
  const std::wstring wide = WidePath(path);
  // The name itself, whatever it is: a file, a folder or a link.
  const Closing named{CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  // None yet, or not reachable, which the write then names.
  if (named.handle == INVALID_HANDLE_VALUE) return {path, std::nullopt, ""};
  if (GetFileType(named.handle) != FILE_TYPE_DISK) return {path, std::nullopt, "it is not a regular file"};
  const auto information = InformationOf(named.handle);
  if (!information) return {path, std::nullopt, ""};
  std::string target = path, which = "it";  // as the reason names it
  DWORD attributes = information->dwFileAttributes;
  if (IsLink(named.handle, attributes)) {
    const Closing led{CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    const std::optional<std::string> final =
        led.handle == INVALID_HANDLE_VALUE ? std::nullopt : FinalPathOf(led.handle);
    const auto ledTo = final ? InformationOf(led.handle) : std::nullopt;
    // Another user's file would become this user's; a device or a folder is no progress file.
    if (!ledTo || (ledTo->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(led.handle) != FILE_TYPE_DISK ||
        !OwnedByThisUser(led.handle))
      return {path, std::nullopt,
              "it is a link to " + (final ? Printable(*final) : std::string("nothing there")) +
                  ", not to a regular file of this user's"};
    target = *final;
    which = "the file it links to, " + Printable(target);
    attributes = ledTo->dwFileAttributes;
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return {path, std::nullopt, "it is not a regular file"};
  }
  if (attributes & FILE_ATTRIBUTE_READONLY)
    return {path, std::nullopt, "this user may not write " + which + " (it is read-only)"};
  // A replace takes the old file's place, which asks for the right to remove it.
  const Closing removable{CreateFileW(WidePath(target).c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (removable.handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
    return {path, std::nullopt, "this user may not write " + which};
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  return {target, attributes & kKept, ""};
}

std::string PutInPlace(const ReplaceTarget& target, std::string_view bytes) {
  std::string temporary;
  DWORD error = 0;
  const DWORD attributes = target.kept.value_or(0) ? *target.kept : FILE_ATTRIBUTE_NORMAL;
  const HANDLE file = CreateBeside(target.path, attributes, temporary, error);
  if (file == INVALID_HANDLE_VALUE) return SystemErrorText(error);
  std::string failure = WriteAll(file, bytes);
  // The bytes reach the disk before the new name does, so a power cut never leaves the name on
  // an empty file.
  if (failure.empty() && !FlushFileBuffers(file)) failure = SystemErrorText(GetLastError());
  CloseHandle(file);
  const std::wstring from = WidePath(temporary), to = WidePath(target.path);
  for (int attempt = 0; failure.empty(); ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return "";
    error = GetLastError();
    if (!HeldByAnother(error) || attempt == 20)
      failure = SystemErrorText(error);
    else
      Sleep(50);
  }
  DeleteFileW(from.c_str());
  return failure;
}

}  // namespace koromu
