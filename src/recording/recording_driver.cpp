/*
 * Hands each call on to the wrapped driver or device and tells the recorder. A joystick read
 * inside a tick reaches the recorder before that tick is counted.
 */
#include "recording/recording_driver.h"

namespace koromu {

void RecordingDriver::keyPressed(int16_t code) {
  recorder_.key(code);
  inner_.keyPressed(code);
}

void RecordingDriver::tickDue() {
  inner_.tickDue();
  recorder_.tick();
}

void RecordingDriver::closeAsked() {
  recorder_.close();
  inner_.closeAsked();
}

int RecordingJoystick::getPosEx(int joystick, JoyInfoEx& info) {
  const int result = device_.getPosEx(joystick, info);
  recorder_.joystickRead(result, info);
  return result;
}

}  // namespace koromu
