#pragma once
// The window's one thread: events and the two timers, each handler run to its end.
#include "game/game.h"
#include "sdl/key_mapping.h"
#include "sdl/sdl_toolkit.h"
#include "toolkit/game_driver.h"

namespace koromu {

// Runs until the game closes the window, handing keys (as `keys` says what they stand for), ticks
// and the close command to `driver`. Form_Load must have run.
void RunUntilClosed(Game& game, SdlToolkit& tk, GameDriver& driver, const KeyMap& keys);

}  // namespace koromu
