#pragma once
// Xlib ends the program with exit(1) from inside SDL's event pump when the display goes away
// (the X server ends, the session is logged out), and another library may end it the same way.
// While a SaveAtExit lives, such an exit first writes the progress as the window's close would.
#include "game/game.h"

namespace koromu {

class SaveAtExit {
 public:
  explicit SaveAtExit(Game& game);
  ~SaveAtExit();
  SaveAtExit(const SaveAtExit&) = delete;
  SaveAtExit& operator=(const SaveAtExit&) = delete;
};

}  // namespace koromu
