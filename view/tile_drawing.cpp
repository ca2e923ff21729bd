// Tiles on the playfield and the next pair in the preview box.
#include "game/game.h"

namespace koromu {

void Game::DrawTile(int16_t, int16_t, int16_t) {}  // placeholder: comes with the screens issue
void Game::DrawNextPair() {}  // placeholder: comes with the screens issue

}  // namespace koromu
