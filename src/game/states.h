#pragma once
#include <cstdint>

namespace koromu {

// The game's states, as State holds them.
inline constexpr int16_t NoState = -1, Title = 0, StageIntro = 1, Falling = 2, Settling = 3,
                         Vanishing = 4, GameOver = 5, StageClear = 6, Ending = 7, OptionMenu = 8;

}  // namespace koromu
