#pragma once
// Where the game's data is read from and where its progress is kept. In order: --data DIR
// (everything under DIR/Dat); Dat/ beside the program (a build tree or a portable copy, progress
// there too); the installed layout, ../share/games/koromu/Dat from the program's folder, whose
// progress lives in the user's own data folder, since nothing is written under an installed tree.
// On Windows (windows/data_folders.cpp) the data is always Dat\ beside the program, and the
// progress too, unless the installer marked the folder as installed or Dat\ cannot be written:
// then it lives in %APPDATA%\koromu\.
#include <optional>
#include <string>

namespace koromu {

struct DataFolders {
  std::string data;      // the folder that holds Dat/, ending in a separator
  std::string save;      // the progress file's folder, ending in a separator; empty: the user has no home
  bool perUser = false;  // save is the user's own data folder, made when first needed
};

// What the user's data folder depends on.
struct UserEnvironment {
  std::optional<std::string> xdgDataHome;   // $XDG_DATA_HOME
  std::optional<std::string> home;          // $HOME; on Windows the roaming application data folder
  std::optional<std::string> databaseHome;  // the home folder the user database gives
};

// This process's environment and its user's entry in the user database.
UserEnvironment ThisUser();

// $XDG_DATA_HOME/koromu/, or ~/.local/share/koromu/ when that is unset or not absolute (the home
// from $HOME when it is absolute, else from the user database); nothing when there is no home
// either. On Windows, koromu\ in the application data folder.
std::optional<std::string> UserDataFolder(const UserEnvironment& user);

// programFolder ends with a separator; dataOption is --data's value.
DataFolders FindDataFolders(const std::optional<std::string>& dataOption, const std::string& programFolder,
                            const UserEnvironment& user);

// The folder a game on these folders keeps its files in (its Game::SaveFolder()): save, or Dat/
// in the data folder when the user has no home.
inline std::string SaveFolderOf(const DataFolders& folders) {
  return folders.save.empty() ? folders.data + "Dat/" : folders.save;
}

}  // namespace koromu
