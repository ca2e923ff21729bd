/*
 * Turns an SDL key press into the virtual-key code the game handles. KeyMap looks first for a
 * meaning the player gave the key, and falls back on VirtualKeyFor, which tries the keypad by
 * scancode, then the letter, digit and function-key runs, then single keys. A result of 0 means no
 * key.
 */
#include "sdl/key_mapping.h"

#include "game/key_codes.h"

namespace koromu {

namespace {

int KeypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    default: break;
  }
  // SDL numbers keypad 1..9 consecutively, keypad 0 after them.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return VK_NUMPAD1 + (scancode - SDL_SCANCODE_KP_1);
  return 0;
}

// Wider than KeypadKey: the operators count too, so they can be given a meaning though they have
// no code of their own here.
bool OnTheKeypad(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) || scancode == SDL_SCANCODE_KP_EQUALS ||
         scancode == SDL_SCANCODE_KP_COMMA || scancode == SDL_SCANCODE_KP_EQUALSAS400 ||
         (scancode >= SDL_SCANCODE_KP_00 && scancode <= SDL_SCANCODE_KP_HEXADECIMAL);
}

}  // namespace

int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode) {
  if (const int keypad = KeypadKey(scancode)) return keypad;
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    default: return 0;
  }
}

int KeyFromName(const std::string& name) { return SDL_GetKeyFromName(name.c_str()); }

std::string KeyName(int key) { return SDL_GetKeyName(key); }

int KeyMap::virtualKeyFor(const SDL_Keysym& pressed) const {
  // SDL's names give a keypad key the code of its place (SDLK_KP_4 is keypad 4's scancode).
  const int key = OnTheKeypad(pressed.scancode) ? SDL_SCANCODE_TO_KEYCODE(pressed.scancode) : pressed.sym;
  const auto given = standsFor_.find(key);
  // An entry holding 0 is returned as it stands, which silences the key; only a key without an
  // entry gets its own code.
  return given != standsFor_.end() ? given->second : VirtualKeyFor(pressed.sym, pressed.scancode);
}

}  // namespace koromu
