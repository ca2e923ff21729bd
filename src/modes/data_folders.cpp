#include "modes/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace koromu {

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> DatabaseHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
      !*found->pw_dir)
    return std::nullopt;
  return std::string(found->pw_dir);
}

std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Unset, empty and relative paths count as none.
bool Absolute(const std::optional<std::string>& path) { return path && std::filesystem::path(*path).is_absolute(); }

bool HasDat(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder + "Dat", error);
}

}  // namespace

UserEnvironment ThisUser() { return {Variable("XDG_DATA_HOME"), Variable("HOME"), DatabaseHome()}; }

std::optional<std::string> UserDataFolder(const UserEnvironment& user) {
  if (Absolute(user.xdgDataHome)) return WithSeparator(*user.xdgDataHome) + "koromu/";
  // A relative HOME would put the progress below whatever folder the game was started from.
  const std::optional<std::string>& home = Absolute(user.home) ? user.home : user.databaseHome;
  if (!home) return std::nullopt;
  return WithSeparator(*home) + ".local/share/koromu/";
}

DataFolders FindDataFolders(const std::optional<std::string>& dataOption, const std::string& programFolder,
                            const UserEnvironment& user) {
  if (dataOption) {
    const std::string folder = WithSeparator(*dataOption);
    return {folder, folder + "Dat/", false};
  }
  const std::string installed =
      (std::filesystem::path(programFolder) / "../share/games/koromu/").lexically_normal().string();
  if (!HasDat(programFolder) && HasDat(installed)) return {installed, UserDataFolder(user).value_or(""), true};
  // Beside the program, also when nothing is found: the stage list's message then names the
  // place a build or a copy keeps it.
  return {programFolder, programFolder + "Dat/", false};
}

}  // namespace koromu
