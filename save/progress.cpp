// The progress file: continue stage, zoom and a check byte.
#include "game/game.h"

namespace koromu {

std::string Game::ProgressPath() const { return AppDir + "Dat/Mofu.dat"; }
void Game::ReadProgress() {}  // placeholder: comes with the progress issue
void Game::Form_Unload() { StopBgm(); }  // placeholder: the progress file comes with its issue

}  // namespace koromu
