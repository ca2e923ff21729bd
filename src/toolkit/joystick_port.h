#pragma once
// Joystick 0 as the platform's multimedia calls answer for it: the real device, the virtual one of
// scripted runs and replays, or either watched by a recording.
#include "toolkit/toolkit.h"

namespace koromu {

class JoystickPort {
 public:
  virtual ~JoystickPort() = default;
  virtual int setCapture(int joystick, int periodMs, bool changedOnly) = 0;  // JOYERR_NOERROR when there
  virtual void releaseCapture(int joystick) = 0;
  virtual int getPosEx(int joystick, JoyInfoEx& info) = 0;
};

}  // namespace koromu
