#pragma once
// Owning handles for SDL surfaces, and the pixel format every surface of the window uses.
#include <SDL.h>

#include <memory>

namespace koromu {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

inline constexpr Uint32 kWindowPixelFormat = SDL_PIXELFORMAT_RGB888;

// A black surface of the window's format; null for an empty size.
inline SurfacePtr MakeSurface(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kWindowPixelFormat));
}

// The game's colours are 0xRRGGBB.
inline SDL_Color ColorFromRgb(Uint32 rgb) {
  return SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                   static_cast<Uint8>(rgb & 0xFF), 255};
}

}  // namespace koromu
