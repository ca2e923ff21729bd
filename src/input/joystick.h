#pragma once
// How a joystick reading becomes a key code.
#include <cstdint>

#include "toolkit/toolkit.h"

namespace koromu {

// The key code of one reading, 0 when the stick is centred and no button is held. At most one
// comes out; button 2 beats button 1, which beats the horizontal, which beats the vertical.
int16_t JoystickKey(const JoyInfoEx& info);

}  // namespace koromu
