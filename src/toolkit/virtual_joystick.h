#pragma once
// A joystick that reports what it is told: centred axes and no button until set, reads that fail
// from a given moment until it is set again.
#include "toolkit/joystick_port.h"

namespace koromu {

class VirtualJoystick : public JoystickPort {
 public:
  explicit VirtualJoystick(bool present) : present_(present) {}

  void set(int32_t x, int32_t y, int32_t buttons);
  void failReads() { readsFail_ = true; }

  int setCapture(int joystick, int periodMs, bool changedOnly) override;
  void releaseCapture(int) override {}
  int getPosEx(int joystick, JoyInfoEx& info) override;

 private:
  bool present_;
  int32_t x_ = 32767, y_ = 32767, buttons_ = 0;
  bool readsFail_ = false;
};

}  // namespace koromu
