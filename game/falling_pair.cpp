// The falling pair: the per-tick fall, landing, and the keys while it falls.
#include "game/game.h"

namespace koromu {

void Game::FallTick() {}  // placeholder: comes with the rules issue
void Game::FallingKeyDown(int16_t) {}  // placeholder: comes with the rules issue

}  // namespace koromu
