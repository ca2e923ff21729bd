// Stage set-up: the stage's settings, the well, the initial fill, the panel.
#include "game/game.h"

namespace koromu {

void Game::StartStage() {}  // placeholder: stage set-up comes with the stages issue

}  // namespace koromu
