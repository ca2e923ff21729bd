// The joystick: a probe at start-up and a poll at the start of every tick.
#include "input/joystick.h"

#include "game/game.h"

namespace koromu {

namespace {

// Positions from 0x6000 to 0xC000 inclusive are the dead zone of an axis.
constexpr int32_t kLowEdge = 0x6000, kHighEdge = 0xC000;

constexpr int32_t kJoyInfoExSize = 52;
constexpr int32_t kJoyReturnAll = 255;

}  // namespace

int16_t JoystickKey(const JoyInfoEx& info) {
  // Every test is made; a later one that holds replaces the key of an earlier one.
  int16_t key = 0;
  if (info.dwYpos < kLowEdge) key = VK_UP;
  if (info.dwYpos > kHighEdge) key = VK_DOWN;
  if (info.dwXpos < kLowEdge) key = VK_LEFT;
  if (info.dwXpos > kHighEdge) key = VK_RIGHT;
  if (info.dwButtons & 1) key = VK_Z;
  if (info.dwButtons & 2) key = VK_X;
  return key;
}

// The capture only tells that joystick 0 is there; its messages are never used.
void Game::JoyProbe() {
  if (tk.joySetCapture(0, 1, false) != JOYERR_NOERROR) return;
  tk.joyReleaseCapture(0);
  JoyInfo.dwSize = kJoyInfoExSize;
  JoyInfo.dwFlags = kJoyReturnAll;
  JoyEnabled = true;
}

// A held input acts like a held key: a command at once, four quiet ticks (JoyRepeat 5..2), then
// one per tick (JoyRepeat 1). Only a reading with nothing held starts the cycle again.
void Game::JoyPoll() {
  if (!JoyEnabled) return;
  if (tk.joyGetPosEx(0, JoyInfo) != JOYERR_NOERROR) return;
  const int16_t key = JoystickKey(JoyInfo);
  if (key == 0) {
    JoyRepeat = 0;
    return;
  }
  if (JoyRepeat == 0 || JoyRepeat == 1) Pict_KeyDown(key, 0);
  if (JoyRepeat == 0)
    JoyRepeat = 5;
  else if (JoyRepeat > 1)
    --JoyRepeat;
}

}  // namespace koromu
