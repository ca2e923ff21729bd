/*
 * Translates SDL keys to the platform's virtual-key codes, with 0 for a key that has none here.
 * The keypad is looked up by physical position, the other keys by the character or function they
 * carry.
 */
#include "toolkit/sdl/key_mapping.h"

namespace koromu {

namespace {

int KeypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_ENTER: return 13;
    default: break;
  }
  // SDL numbers keypad 1..9 consecutively, keypad 0 after them.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return 97 + (scancode - SDL_SCANCODE_KP_1);
  return 0;
}

}  // namespace

int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode) {
  // First, so that a keypad key keeps its own code: keypad 5 gives 97 + 4 = 101, while the 5 in
  // the top row gives 53.
  if (const int keypad = KeypadKey(scancode)) return keypad;
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  switch (key) {
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_SPACE: return 32;
    case SDLK_RETURN: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    default: return 0;
  }
}

}  // namespace koromu
