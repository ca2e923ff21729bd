#pragma once
#include <functional>

namespace koromu {

// Brings up SDL video and fonts, runs `play` (the game in its window) and takes everything down
// again; returns the exit status. No display, or an error of the game's own, is said on standard
// error (the game's own also in a message box) and ends with status 1.
int RunWindow(const std::function<int()>& play);

}  // namespace koromu
