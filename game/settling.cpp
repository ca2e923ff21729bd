// Settling: one row per tick closes the lowest gap of every column, then links.
#include "game/game.h"

namespace koromu {

void Game::SettleTick() {}  // placeholder: comes with the rules issue

}  // namespace koromu
