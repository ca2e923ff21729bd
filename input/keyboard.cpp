// Every command enters here: the key rewriting, the global keys and the menus.
#include "game/game.h"

namespace koromu {

void Game::Pict_KeyDown(int16_t, int16_t) {}  // placeholder: comes with the stages issue

}  // namespace koromu
