#pragma once
// SDL key events as the Windows virtual-key codes the game's key handler knows, and the keys a
// player gives other meanings to.
#include <SDL.h>

#include <string>
#include <unordered_map>

namespace koromu {

// The virtual-key code of a key, or 0 for a key the game never sees. The keypad counts by its
// physical key, so its digits arrive as 96..105 whatever NumLock says.
int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode);

// A key by SDL's name for it ("A", "Left Shift", "Keypad 4"; any case), 0 when no key has it;
// and SDL's name of a key, which names it again.
int KeyFromName(const std::string& name);
std::string KeyName(int key);

// What pressed keys stand for: the virtual-key code a key was given (0: nothing), or its own.
class KeyMap {
 public:
  // `key` as KeyFromName gives it.
  void assign(int key, int virtualKey) { standsFor_[key] = virtualKey; }
  // A keypad key is matched by where it is, as VirtualKeyFor matches it, any other by its key.
  int virtualKeyFor(const SDL_Keysym& pressed) const;

 private:
  std::unordered_map<int, int> standsFor_;
};

}  // namespace koromu
