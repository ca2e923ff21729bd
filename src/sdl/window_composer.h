#pragma once
// Draws the window's drawing area from the form, all of it or only some rectangles of it: the
// panel in the system's light grey with its labels, the preview box, the playfield in its
// sunken border and the bottom row.
#include <optional>
#include <vector>

#include "sdl/sdl_surface.h"
#include "sdl/text_faces.h"
#include "toolkit/toolkit.h"

namespace koromu {

inline constexpr SDL_Color kPanelGrey{240, 240, 240, 255};

struct WindowPictures {
  const SDL_Surface* pict = nullptr;     // the playfield's drawing area
  const SDL_Surface* picNext = nullptr;  // the preview's drawing area
  const SDL_Surface* strip = nullptr;    // the colour strip, transparent background
};

// Draws what lies inside `area` of the drawing area and leaves the rest of `frame` as it was.
void ComposeWindow(SDL_Surface* frame, const Form& form, const WindowPictures& pictures, const TextFaces& faces,
                   const SDL_Rect& area);

// Where a surface's drawing area lies in the window.
SDL_Rect DrawingAreaOf(const Form& form, SurfaceId surface);

// The parts of the window that look different under `now` than under `shown`: the old and new
// places of every control whose place, caption or visibility changed. None when the window's
// size, the panel or a picture box moved, since then everything is composed again.
std::optional<std::vector<SDL_Rect>> ChangedAreas(const Form& shown, const Form& now);

}  // namespace koromu
