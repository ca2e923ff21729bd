// The user's folders on Windows are private to the user by the rights they inherit.
#include "modes/make_folders.h"

#include <windows.h>

#include "toolkit/printable.h"
#include "toolkit/windows/wide_text.h"

namespace koromu {

std::string MakeFolders(const std::string& folder) {
  // Each prefix that ends at a separator, past the drive's or the share's root, then the whole.
  for (std::size_t end = folder.find_first_of("\\/");; end = folder.find_first_of("\\/", end + 1)) {
    const std::string made = folder.substr(0, end);
    const DWORD attributes = GetFileAttributesW(WidePath(made).c_str());
    const bool root = made.empty() || made.back() == ':' || made.back() == '\\' || made.back() == '/';
    const bool there = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!root && !there && !CreateDirectoryW(WidePath(made).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return Printable(made) + ": " + SystemErrorText(GetLastError());
    if (end == std::string::npos) break;
  }
  const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return Printable(folder) + " is not a folder";
  return "";
}

}  // namespace koromu
