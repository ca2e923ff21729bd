#pragma once
// Where the composed window image lands on the window's screen surface: as it is in a window;
// in fullscreen scaled by the largest whole factor that fits (at least 1), centred on black.
#include <SDL.h>

#include "toolkit/toolkit.h"

namespace koromu {

struct ScreenPlacement {
  int factor = 1, left = 0, top = 0;

  static ScreenPlacement Windowed() { return {}; }
  static ScreenPlacement Fullscreen(Size image, Size screen);
};

// Copies `area` of the image onto the screen surface as placed (each pixel a factor x factor
// block), clipped to the screen; returns the screen rectangle it covers.
SDL_Rect ShowOnScreen(const SDL_Surface* image, const SDL_Rect& area, SDL_Surface* screen, ScreenPlacement place);

}  // namespace koromu
