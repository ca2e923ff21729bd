// Random play on the real window: what a restless player presses, as xdotool commands.
#pragma once
#include <random>
#include <string>
#include <vector>

namespace koromu {

// xdotool commands ("key K sleep S key K ...") pressing random keys for about `seconds`. Esc is
// only ever pressed followed by Space: Esc leaves any screen for the title or the options, and
// the Space leaves those again, so the game is never on the title when the next Esc comes, where
// Esc would end it.
std::vector<std::string> RandomKeyCommands(std::mt19937& random, double seconds);

}  // namespace koromu
