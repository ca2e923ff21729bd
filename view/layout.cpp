// The window's layout for the display scale.
#include "game/game.h"

namespace koromu {

void Game::LayoutForm() {}  // placeholder: comes with the screens issue

}  // namespace koromu
