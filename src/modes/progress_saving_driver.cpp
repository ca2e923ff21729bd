/*
 * Passes each key and tick to the inner driver first, then writes the progress if its text differs
 * from the one remembered in written_.
 */
#include "modes/progress_saving_driver.h"

namespace koromu {

void ProgressSavingDriver::keyPressed(int16_t code) {
  inner_.keyPressed(code);
  saveIfChanged();
}

void ProgressSavingDriver::tickDue() {
  inner_.tickDue();
  saveIfChanged();
}

void ProgressSavingDriver::saveIfChanged() {
  std::optional<std::string> now = game_.ProgressToSave();
  if (now == written_) return;
  game_.SaveProgress();
  written_ = std::move(now);
}

}  // namespace koromu
