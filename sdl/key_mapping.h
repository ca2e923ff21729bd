#pragma once
// SDL key events as the Windows virtual-key codes the game's key handler knows.
#include <SDL.h>

namespace koromu {

// The virtual-key code of a key, or 0 for a key the game never sees. The keypad counts by its
// physical key, so its digits arrive as 96..105 whatever NumLock says.
int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace koromu
