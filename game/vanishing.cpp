// Vanishing: the group search, chains, scoring and the blink.
#include "game/game.h"

namespace koromu {

void Game::CheckVanish() {}  // placeholder: comes with the rules issue
void Game::VanishTick() {}  // placeholder: comes with the rules issue

}  // namespace koromu
