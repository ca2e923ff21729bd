/*
 * Answers for joystick 0 alone, from the state last set.
 */
#include "toolkit/virtual_joystick.h"

namespace koromu {

void VirtualJoystick::set(int32_t x, int32_t y, int32_t buttons) {
  x_ = x;
  y_ = y;
  buttons_ = buttons;
  readsFail_ = false;
}

int VirtualJoystick::setCapture(int joystick, int, bool) {
  return joystick == 0 && present_ ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

int VirtualJoystick::getPosEx(int joystick, JoyInfoEx& info) {
  // A failure leaves info untouched; readsFail_ stops reads only, so setCapture still succeeds for
  // a present joystick 0.
  if (joystick != 0 || !present_ || readsFail_) return JOYERR_UNPLUGGED;
  info.dwXpos = x_;
  info.dwYpos = y_;
  info.dwButtons = buttons_;
  return JOYERR_NOERROR;
}

}  // namespace koromu
