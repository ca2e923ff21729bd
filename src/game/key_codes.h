#pragma once
#include <cstdint>

namespace koromu {

// The virtual-key codes the game knows (letters and digits are their capital ASCII codes).
inline constexpr int16_t VK_RETURN = 13, VK_SHIFT = 16, VK_ESCAPE = 27, VK_SPACE = 32, VK_LEFT = 37,
                         VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_N = 78, VK_X = 88, VK_Z = 90,
                         VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F11 = 122;
inline constexpr int16_t VK_NUMPAD0 = 96, VK_NUMPAD1 = 97, VK_NUMPAD2 = 98, VK_NUMPAD3 = 99, VK_NUMPAD4 = 100,
                         VK_NUMPAD5 = 101, VK_NUMPAD6 = 102, VK_NUMPAD8 = 104;

// No key: the falling pair's one-row step goes through the key handler with this code.
inline constexpr int16_t kStepKey = 0;

}  // namespace koromu
