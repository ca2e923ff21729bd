// The option menu's values turned into stage settings.
#include "input/option_table.h"

namespace koromu {

int16_t ClearTypeOfOption(int16_t index) {
  // Endless, all garbage, all blobs, a 1- to 9-chain, then counts of blobs to vanish.
  static constexpr std::array<int16_t, 16> kClearTypes = {0, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 50, 100, 200};
  return kClearTypes.at(index);
}

int16_t DropWaitOfOption(int16_t index) {
  static constexpr std::array<int16_t, 7> kDropWaits = {80, 40, 20, 10, 5, 3, 1};
  return kDropWaits.at(index);
}

StageRecord SettingsFromOptions(const std::array<int16_t, kOptionLines>& options) {
  return {ClearTypeOfOption(options[0]),
          static_cast<int16_t>(options[1] + 2),
          static_cast<int16_t>(options[2] + 2),
          DropWaitOfOption(options[3]),
          static_cast<int16_t>(options[4] + 2),
          options[5],
          options[6]};
}

}  // namespace koromu
