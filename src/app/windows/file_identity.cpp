/*
 * Answers two separate questions about paths on Windows: which file on which volume a path leads
 * to, so that different spellings can be matched, and whether two names are equal when case is
 * ignored.
 */
#include "app/file_identity.h"

#include <windows.h>

#include "toolkit/windows/wide_text.h"

namespace koromu {

// Gives nullopt for a path that does not exist or cannot be opened, as well as when its
// information cannot be read.
std::optional<FileId> IdOfExisting(const std::string& path) {
  // No access asked for, so a file another program holds opens too; folders need the backup flag.
  const HANDLE file = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  if (!known) return std::nullopt;
  // The high half is widened before the shift, as 32 bits would not hold the result: high 1 and
  // low 2 give 0x100000002.
  return FileId{information.dwVolumeSerialNumber,
                (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

bool SameFileName(const std::string& a, const std::string& b) {
  const std::wstring wideA = WideText(a), wideB = WideText(b);
  // An ordinal comparison does not depend on the user's language settings.
  return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(), static_cast<int>(wideB.size()),
                              TRUE) == CSTR_EQUAL;
}

}  // namespace koromu
