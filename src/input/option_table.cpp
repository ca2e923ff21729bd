// The option menu's values: their defaults, the track the menu plays, and the stage settings
// they make.
#include "input/option_table.h"

#include "game/clear_conditions.h"
#include "game/game.h"

namespace koromu {

void Game::SetDefaultOptions() { Options = kOptionDefaults; }

// The music line's tracks follow the title's, track 0.
int16_t Game::OptionMenuTrack() const { return static_cast<int16_t>(Options[kMusicLine] + 1); }

int16_t ClearTypeOfOption(int16_t index) {
  return kMenuClearTypes.at(index);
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
