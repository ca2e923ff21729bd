/*
 * Puts together the paths of the game's files from the data folder and the save folder. Nothing
 * here checks that a listed file exists.
 */
#include "app/game_files.h"

#include "game/stage_list.h"
#include "modes/keys_file.h"
#include "modes/view_setting.h"
#include "sdl/controller_mappings.h"
#include "sound/sound_files.h"

namespace koromu {

std::vector<GameFile> FilesTheGameReads(const DataFolders& folders) {
  std::vector<GameFile> files = {{"the stage list", StageListPath(folders.data)}};
  for (int n = 0; n < kEffects; ++n) files.push_back({"effect " + std::to_string(n), EffectPath(folders.data, n)});
  for (int n = 0; n < kTracks; ++n) files.push_back({"track " + std::to_string(n), TrackPath(folders.data, n)});
  const std::string saves = SaveFolderOf(folders);
  // Joined as plain text, so the save folder must already end with its separator.
  files.insert(files.end(), {{"the progress file", saves + "Mofu.dat"},
                             {"the view setting", saves + kViewSettingFile},
                             {"the keys file", saves + kKeysFile},
                             {"the pad mappings", saves + kControllerMappingsFile}});
  return files;
}

// Always two entries: when the saves are kept in Dat/, the same folder is listed twice.
std::vector<std::string> FoldersOfTheGamesFiles(const DataFolders& folders) {
  return {folders.data + "Dat/", SaveFolderOf(folders)};
}

}  // namespace koromu
