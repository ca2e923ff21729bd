#pragma once
// The files the window game reads, as its messages name them: in the data folder the stage
// list, the effects and the tracks; beside the progress file the progress, the view setting,
// the player's keys and pad mappings.
#include <string>
#include <vector>

#include "modes/data_folders.h"

namespace koromu {

struct GameFile {
  std::string what;  // "the stage list", "track 3", ...
  std::string path;
};

std::vector<GameFile> FilesTheGameReads(const DataFolders& folders);

// The folders they are in, each ending with a separator: the data folder's Dat/, then the
// progress file's folder (the same one unless the progress is kept per user).
std::vector<std::string> FoldersOfTheGamesFiles(const DataFolders& folders);

}  // namespace koromu
