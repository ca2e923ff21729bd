#pragma once
// Draws the whole drawing area of the window from the form: the panel in the system's light
// grey with its labels, the preview box, the playfield in its sunken border and the bottom row.
#include "toolkit/sdl/sdl_surface.h"
#include "toolkit/sdl/text_faces.h"
#include "toolkit/toolkit.h"

namespace koromu {

inline constexpr SDL_Color kPanelGrey{240, 240, 240, 255};

struct WindowPictures {
  const SDL_Surface* pict = nullptr;     // the playfield's drawing area
  const SDL_Surface* picNext = nullptr;  // the preview's drawing area
  const SDL_Surface* strip = nullptr;    // the colour strip, transparent background
};

void ComposeWindow(SDL_Surface* frame, const Form& form, const WindowPictures& pictures, const TextFaces& faces);

// Whether two forms look the same on screen (places, sizes, captions, visibility).
bool SameLook(const Form& a, const Form& b);

}  // namespace koromu
