// Where the data and the progress are on Windows: the data always in Dat\ beside the program, as
// the zip and the installer lay it out; the progress beside it, unless the installer marked the
// program's folder as installed (a file koromu.installed beside the program) or Dat\ cannot be
// written (a zip unpacked into a folder of another user's, a read-only medium): then each user's
// %APPDATA%\koromu\.
#include "modes/data_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "toolkit/windows/wide_text.h"

namespace koromu {

namespace {

constexpr const char* kInstalledMark = "koromu.installed";

bool Separator(char c) { return c == '\\' || c == '/'; }

// The game goes on from a folder with Dat/ and its files' names, and Windows takes / as \ .
std::string WithSeparator(std::string folder) {
  if (folder.empty() || !Separator(folder.back())) folder += '/';
  return folder;
}

// A drive's path (C:\...) or a share's (\\server\...).
bool Absolute(const std::optional<std::string>& path) {
  if (!path || path->size() < 3) return false;
  return (path->at(1) == ':' && Separator(path->at(2))) || (Separator(path->at(0)) && Separator(path->at(1)));
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(WidePath(path).c_str()); }

bool IsFolder(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether a file can be made in the folder: only trying tells, whatever its rights and medium say.
bool Writable(const std::string& folder) {
  const std::string probe = folder + "\\koromu-" + std::to_string(GetCurrentProcessId()) + ".probe";
  const HANDLE file = CreateFileW(WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::optional<std::string> RoamingApplicationData() {
  const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (size > 1) {
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(L"APPDATA", value.data(), size));
    if (Absolute(Utf8Text(value))) return Utf8Text(value);
  }
  wchar_t* known = nullptr;
  std::optional<std::string> folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = Utf8Text(known);
  CoTaskMemFree(known);
  return folder;
}

}  // namespace

UserEnvironment ThisUser() { return {std::nullopt, RoamingApplicationData(), std::nullopt}; }

std::optional<std::string> UserDataFolder(const UserEnvironment& user) {
  if (!Absolute(user.home)) return std::nullopt;
  return WithSeparator(*user.home) + "koromu/";
}

DataFolders FindDataFolders(const std::optional<std::string>& dataOption, const std::string& programFolder,
                            const UserEnvironment& user) {
  if (dataOption) {
    const std::string folder = WithSeparator(*dataOption);
    return {folder, folder + "Dat/", false};
  }
  const std::string dat = programFolder + "Dat";
  const bool installed = AttributesOf(programFolder + kInstalledMark) != INVALID_FILE_ATTRIBUTES;
  if (installed || (IsFolder(dat) && !Writable(dat)))
    return {programFolder, UserDataFolder(user).value_or(""), true};
  return {programFolder, programFolder + "Dat/", false};
}

}  // namespace koromu
