// The ending animation.
#include "game/game.h"

namespace koromu {

void Game::EndingTick() {}  // placeholder: comes with the ending issue
int16_t Game::EndingCellTile(int16_t c) { return BlobTile(c); }  // placeholder: comes with the ending issue

}  // namespace koromu
