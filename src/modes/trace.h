#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace koromu {

// One trace line of a scripted run: every game variable after an event, as one JSON object.
std::string TraceLine(Game& game, int eventNumber, std::string_view event, const std::vector<std::string>& out);

}  // namespace koromu
