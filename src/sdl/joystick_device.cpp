#include "sdl/joystick_device.h"

#include <algorithm>
#include <iostream>

#include "game/key_codes.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

// The rules' dead zone of an axis, in the platform's units.
constexpr int32_t kRestLow = 0x6000, kRestHigh = 0xC000;
constexpr int32_t kAxisMax = 65535;

// SDL's -32768..32767 to the platform's 0 (top, left) .. 65535 (bottom, right).
int32_t PlatformAxis(Sint16 value) { return static_cast<int32_t>(value) + 32768; }

struct Directions {
  bool left = false, right = false, up = false, down = false;
};

// A D-pad or hat counts as the stick at its ends, while the stick itself rests in its dead zone.
void PushStick(JoyInfoEx& info, Directions pushed) {
  const auto rests = [](int32_t position) { return position >= kRestLow && position <= kRestHigh; };
  if (!rests(info.dwXpos) || !rests(info.dwYpos)) return;
  if (pushed.left) info.dwXpos = 0;
  if (pushed.right) info.dwXpos = kAxisMax;
  if (pushed.up) info.dwYpos = 0;
  if (pushed.down) info.dwYpos = kAxisMax;
}

int32_t ButtonBits(SDL_Joystick* stick) {
  int32_t bits = 0;
  const int count = SDL_JoystickNumButtons(stick);
  for (int i = 0; i < count && i < 32; ++i)
    if (SDL_JoystickGetButton(stick, i)) bits |= int32_t{1} << i;
  return bits;
}

// Any joystick: axes 0 and 1, its buttons in their own order, its first hat.
void ReadRaw(SDL_Joystick* stick, JoyInfoEx& info) {
  info.dwXpos = PlatformAxis(SDL_JoystickGetAxis(stick, 0));
  info.dwYpos = PlatformAxis(SDL_JoystickGetAxis(stick, 1));
  info.dwButtons = ButtonBits(stick);
  if (SDL_JoystickNumHats(stick) < 1) return;
  const Uint8 hat = SDL_JoystickGetHat(stick, 0);
  PushStick(info, {(hat & SDL_HAT_LEFT) != 0, (hat & SDL_HAT_RIGHT) != 0, (hat & SDL_HAT_UP) != 0,
                   (hat & SDL_HAT_DOWN) != 0});
}

// A game controller through its mapping: the left stick, the D-pad, A as button 1 and B as button 2.
void ReadPad(SDL_GameController* pad, JoyInfoEx& info) {
  const auto held = [pad](SDL_GameControllerButton button) { return SDL_GameControllerGetButton(pad, button) != 0; };
  info.dwXpos = PlatformAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
  info.dwYpos = PlatformAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  info.dwButtons = (held(SDL_CONTROLLER_BUTTON_A) ? 1 : 0) | (held(SDL_CONTROLLER_BUTTON_B) ? 2 : 0);
  PushStick(info, {held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                   held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
}

}  // namespace

JoystickDevice::JoystickDevice() {
  // The game reads the stick also while another window has the keyboard focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Left to itself, SDL would look at the pads at every pass of its event pump, and with a pad
  // attached wake every millisecond to do so: here the steering pad is read once a tick, and
  // pads are looked for now and then (lookForPads).
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (subsystem_) SDL_AddEventWatch(&JoystickDevice::noteDeviceEvent, this);
}

JoystickDevice::~JoystickDevice() {
  close();
  if (!subsystem_) return;
  SDL_DelEventWatch(&JoystickDevice::noteDeviceEvent, this);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Called as SDL sends the event, on the thread that updates the pads.
int JoystickDevice::noteDeviceEvent(void* self, SDL_Event* event) {
  if (event->type == SDL_JOYDEVICEADDED || event->type == SDL_JOYDEVICEREMOVED)
    static_cast<JoystickDevice*>(self)->padsChanged_ = true;
  return 0;
}

void JoystickDevice::followPads() {
  std::vector<SDL_JoystickID> attached;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) attached.push_back(SDL_JoystickGetDeviceInstanceID(i));
  const auto gone = [&attached](SDL_JoystickID id) { return std::find(attached.begin(), attached.end(), id) == attached.end(); };
  std::erase_if(pads_, gone);
  std::erase_if(unusable_, gone);
  for (SDL_JoystickID id : attached)
    if (std::find(pads_.begin(), pads_.end(), id) == pads_.end() &&
        std::find(unusable_.begin(), unusable_.end(), id) == unusable_.end())
      pads_.push_back(id);
  if (stick_ && (pads_.empty() || pads_.front() != steering_)) close();
  const bool steered = stick_ != nullptr;
  while (!stick_ && !pads_.empty() && !open(pads_.front())) {
    unusable_.push_back(pads_.front());
    pads_.erase(pads_.begin());
  }
  if (stick_ && !steered) SDL_JoystickUpdate();  // the new pad read as it is now
}

bool JoystickDevice::open(SDL_JoystickID id) {
  int index = 0;
  while (index < SDL_NumJoysticks() && SDL_JoystickGetDeviceInstanceID(index) != id) ++index;
  mappings_.addFor(SDL_JoystickGetDeviceGUID(index));
  if (SDL_IsGameController(index) && (pad_ = SDL_GameControllerOpen(index)))
    stick_ = SDL_GameControllerGetJoystick(pad_);
  else
    stick_ = SDL_JoystickOpen(index);
  if (!stick_) {
    const char* name = SDL_JoystickNameForIndex(index);
    std::cerr << "koromu: cannot read the pad " << (name ? Printable(name) : "without a name") << ": " << Printable(SDL_GetError())
              << "\n";
    return false;
  }
  steering_ = id;
  return true;
}

void JoystickDevice::close() {
  if (pad_)
    SDL_GameControllerClose(pad_);
  else if (stick_)
    SDL_JoystickClose(stick_);
  pad_ = nullptr;
  stick_ = nullptr;
  steering_ = -1;
}

int JoystickDevice::setCapture(int joystick, int, bool) {
  return joystick == 0 && subsystem_ ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

void JoystickDevice::releaseCapture(int) {}

int JoystickDevice::getPosEx(int joystick, JoyInfoEx& info) {
  if (joystick != 0 || !subsystem_) return JOYERR_UNPLUGGED;
  // The pad's state as it is now; SDL reports a pad that came or went as it updates.
  if (stick_) SDL_JoystickUpdate();
  if (padsChanged_.exchange(false)) followPads();
  if (!stick_) return JOYERR_UNPLUGGED;
  if (pad_)
    ReadPad(pad_, info);
  else
    ReadRaw(stick_, info);
  return JOYERR_NOERROR;
}

void JoystickDevice::lookForPads() {
  if (subsystem_) SDL_JoystickUpdate();
}

int16_t JoystickDevice::keyFor(const SDL_ControllerButtonEvent& press) const {
  if (!pad_ || press.which != steering_) return 0;
  if (press.button == SDL_CONTROLLER_BUTTON_START) return VK_F3;
  if (press.button == SDL_CONTROLLER_BUTTON_BACK) return VK_ESCAPE;
  return 0;
}

}  // namespace koromu
