/*
 * Answers the platform's joystick calls from SDL's first stick. The constructor opens it once and
 * the destructor closes it; in between, each query refreshes SDL's state and then checks that the
 * stick is still attached.
 */
#include "toolkit/sdl/joystick_device.h"

namespace koromu {

namespace {

// SDL's -32768..32767 to the platform's 0 (top, left) .. 65535 (bottom, right).
int32_t PlatformAxis(Sint16 value) { return static_cast<int32_t>(value) + 32768; }

// Button i sets bit i, so buttons 0 and 2 held give 5. Buttons past the 32nd have no bit and are
// left out.
int32_t ButtonBits(SDL_Joystick* stick) {
  int32_t bits = 0;
  const int count = SDL_JoystickNumButtons(stick);
  for (int i = 0; i < count && i < 32; ++i)
    if (SDL_JoystickGetButton(stick, i)) bits |= int32_t{1} << i;
  return bits;
}

}  // namespace

JoystickDevice::JoystickDevice() {
  // The game reads the stick also while another window has the keyboard focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  subsystem_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  // The stick is opened nowhere else, so with none present at this point every later call answers
  // JOYERR_UNPLUGGED.
  if (subsystem_ && SDL_NumJoysticks() > 0) stick_ = SDL_JoystickOpen(0);
}

JoystickDevice::~JoystickDevice() {
  if (stick_) SDL_JoystickClose(stick_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool JoystickDevice::attached(int joystick) const {
  return joystick == 0 && stick_ && SDL_JoystickGetAttached(stick_);
}

int JoystickDevice::setCapture(int joystick, int, bool) {
  if (subsystem_) SDL_JoystickUpdate();
  return attached(joystick) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

void JoystickDevice::releaseCapture(int) {}

int JoystickDevice::getPosEx(int joystick, JoyInfoEx& info) {
  // Updated here so the answer is current without relying on the event loop. When unplugged, info
  // is left as it was.
  if (subsystem_) SDL_JoystickUpdate();
  if (!attached(joystick)) return JOYERR_UNPLUGGED;
  info.dwXpos = PlatformAxis(SDL_JoystickGetAxis(stick_, 0));
  info.dwYpos = PlatformAxis(SDL_JoystickGetAxis(stick_, 1));
  info.dwButtons = ButtonBits(stick_);
  return JOYERR_NOERROR;
}

}  // namespace koromu
