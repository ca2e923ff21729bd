// The joystick: a probe at start-up and a poll at the start of every tick.
#include "game/game.h"

namespace koromu {

void Game::JoyProbe() {}  // placeholder: comes with the joystick issue
void Game::JoyPoll() {}  // placeholder: comes with the joystick issue

}  // namespace koromu
