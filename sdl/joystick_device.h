#pragma once
// Joystick 0 of the real window, on SDL2's joystick API, answering as the platform's
// multimedia joystick calls do. A pad SDL knows as a game controller is read through its
// mapping; any other joystick by its raw axes, buttons and first hat.
#include <SDL.h>

#include "toolkit/joystick_port.h"

namespace koromu {

class JoystickDevice : public JoystickPort {
 public:
  // Opens joystick 0 if one is there now; one plugged in later is never used.
  JoystickDevice();
  ~JoystickDevice() override;
  JoystickDevice(const JoystickDevice&) = delete;
  JoystickDevice& operator=(const JoystickDevice&) = delete;

  // JOYERR_NOERROR when joystick `joystick` is there at this moment (only 0 is ever used).
  int setCapture(int joystick, int periodMs, bool changedOnly) override;
  void releaseCapture(int joystick) override;
  // Axes in 0..65535 (centre 32768), buttons as bits (1 = button 1, 2 = button 2; a game
  // controller's A and B); a D-pad or hat pushes a resting stick to its ends.
  // JOYERR_UNPLUGGED once the device has gone.
  int getPosEx(int joystick, JoyInfoEx& info) override;

 private:
  bool attached(int joystick) const;

  bool subsystem_ = false;
  SDL_GameController* pad_ = nullptr;  // joystick 0 when SDL has a mapping for it
  SDL_Joystick* stick_ = nullptr;      // joystick 0, the pad's own when there is one
};

}  // namespace koromu
