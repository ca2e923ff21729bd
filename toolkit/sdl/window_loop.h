#pragma once
// The window's one thread: events and the two timers, each handler run to its end.
#include "game/game.h"
#include "toolkit/sdl/sdl_toolkit.h"

namespace koromu {

// Runs until the game closes the window. Form_Load must have run.
void RunUntilClosed(Game& game, SdlToolkit& tk);

}  // namespace koromu
