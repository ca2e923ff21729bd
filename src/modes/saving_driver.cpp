/*
 * Hands each key and tick to the inner driver, then lets every kept file catch up.
 */
#include "modes/saving_driver.h"

namespace koromu {

void SavingDriver::keyPressed(int16_t code) {
  inner_.keyPressed(code);
  keepFiles();
}

void SavingDriver::tickDue() {
  inner_.tickDue();
  keepFiles();
}

void SavingDriver::keepFiles() {
  for (KeptFile* file : files_) file->keep(tk_);
}

}  // namespace koromu
