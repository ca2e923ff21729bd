#pragma once
// The option menu's eight lines: how many values each holds and the stage setting each
// value makes for an original game.
#include <array>
#include <cstdint>

#include "game/clear_conditions.h"
#include "game/stage_list.h"

namespace koromu {

inline constexpr int kOptionLines = 8;
inline constexpr int kMusicLine = 7;

// Values per line, in line order: clear condition, colours, group size, speed, width,
// garbage rate, initial fill, music.
inline constexpr std::array<int16_t, kOptionLines> kOptionCounts = {kMenuClearTypes.size(), 7, 7, 7, 13, 5, 8, 6};

// The values each line holds when the program starts.
inline constexpr std::array<int16_t, kOptionLines> kOptionDefaults = {0, 2, 2, 2, 4, 0, 0, 0};

// ClearType for each value of the clear-condition line.
int16_t ClearTypeOfOption(int16_t index);

// DropWait for each value of the speed line, slowest first.
int16_t DropWaitOfOption(int16_t index);

// The seven stage settings made from lines 0..6, in stage-list order.
StageRecord SettingsFromOptions(const std::array<int16_t, kOptionLines>& options);

}  // namespace koromu
