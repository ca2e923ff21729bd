#pragma once
// What a tap on the game stands for, as the game's own keys: the page sends them as it sends
// the keyboard's, so a game played by touch is recorded and retraced like one played by keys.
#include <cstdint>
#include <vector>

#include "game/game.h"

namespace koromu {

// The keys for a tap at (x, y), pixels of the window's drawing area (the canvas):
// - on a line of the title menu, the moves to it, then Space, which chooses it;
// - on a line of the option menu, the moves to it; on the line already chosen, Left or Right by
//   the half tapped, which changes its value;
// - anywhere on the playfield of a stage's introduction, a game over or a cleared stage, Space,
//   which goes on;
// - elsewhere, none.
std::vector<int16_t> KeysForTap(const Game& game, int x, int y);

}  // namespace koromu
