// The start of each turn: clear, game over, garbage or a new pair; the fall-out.
#include "game/game.h"

namespace koromu {

void Game::NextPair() {}  // placeholder: comes with the rules issue
void Game::GameOverTick() {}  // placeholder: comes with the rules issue

}  // namespace koromu
