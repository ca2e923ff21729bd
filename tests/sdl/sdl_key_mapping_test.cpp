/*
 * Checks that VirtualKeyFor turns a pair of SDL keycode and scancode into a Windows virtual-key
 * code. The table covers single keys, among them pairs where the typed key and the physical key
 * disagree; the loops then run through the whole letter and function key ranges.
 */
#include "sdl/key_mapping.h"

#include <gtest/gtest.h>

namespace koromu {
namespace {

// The two SDL values are given separately because a keyboard layout or NumLock can make them
// differ. A virtualKey of 0 means the key has no code in the game.
struct KeyCase {
  SDL_Keycode key;
  SDL_Scancode scancode;
  int virtualKey;
};

TEST(SdlKeyMapping, KeysBecomeWindowsVirtualKeyCodes) {
  const KeyCase cases[] = {
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},       {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},     {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},     {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13}, {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},   {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_n, SDL_SCANCODE_N, 78},             {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_x, SDL_SCANCODE_X, 88},             {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_0, SDL_SCANCODE_0, 48},             {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_F1, SDL_SCANCODE_F1, 112},          {SDLK_F2, SDL_SCANCODE_F2, 113},
      {SDLK_F3, SDL_SCANCODE_F3, 114},          {SDLK_F12, SDL_SCANCODE_F12, 123},
      // On a French layout the key in the Q place types A: the typed letter counts.
      {SDLK_a, SDL_SCANCODE_Q, 65},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},       {SDLK_KP_1, SDL_SCANCODE_KP_1, 97},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},      {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      // NumLock off: the keypad reports cursor keys, but the physical key decides.
      {SDLK_UP, SDL_SCANCODE_KP_8, 104},        {SDLK_END, SDL_SCANCODE_KP_1, 97},
      {SDLK_INSERT, SDL_SCANCODE_KP_0, 96},     {SDLK_LEFT, SDL_SCANCODE_KP_4, 100},
      // Keys the game never sees.
      {SDLK_TAB, SDL_SCANCODE_TAB, 0},          {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0},
      {SDLK_F13, SDL_SCANCODE_F13, 0},          {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(VirtualKeyFor(c.key, c.scancode), c.virtualKey)
        << SDL_GetKeyName(c.key) << " on " << SDL_GetScancodeName(c.scancode);
}

TEST(SdlKeyMapping, EveryLetterAndFunctionKeyInOrder) {
  // SDL numbers A to Z without gaps in both enums, as Windows does, so one offset serves all
  // three: i = 25 pairs SDLK_z with SDL_SCANCODE_Z and expects 65 + 25 = 90.
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(VirtualKeyFor(SDLK_a + i, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)), 65 + i);
  // The run ends at F12, 112 + 11 = 123; F13 must give 0, as the table above checks.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(VirtualKeyFor(SDLK_F1 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i)),
              112 + i);
}

}  // namespace
}  // namespace koromu
