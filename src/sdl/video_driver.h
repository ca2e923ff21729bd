#pragma once
// What the video driver SDL runs asks of the window. X11 and the offscreen driver give the
// window a framebuffer of its own and let the program place it; Wayland does neither: there
// SDL backs the window's surface with a texture, and the compositor alone places windows.
#include <SDL.h>

#include <string>

#include "toolkit/toolkit.h"

namespace koromu {

bool OnWayland();

// Before the first window is made: SDL decides how it backs window surfaces for good at the
// first ask. Where a driver has a framebuffer of its own it is kept, since SDL's texture would
// recreate the window (losing its place on X11) and cost many times as much per update.
void ChooseWindowSurfaceBacking();

// Asks for the window's surface, once while it is hidden: the answer holds for its life. Empty
// when there is one; otherwise why not, naming the driver, and SDL's error when it gave one.
std::string WindowSurfaceMissing(SDL_Window* window);

// Wayland: SDL 2.26 tells the compositor nothing of a fixed-size window, so a tiling one
// stretches it over the screen; with its minimum and maximum at its size, sway floats it.
// Before the window takes each size. A hidden window has nothing to tell yet: the game lays its
// window out once it has shown it.
void DeclareFixedSize(SDL_Window* window, Size size);

}  // namespace koromu
