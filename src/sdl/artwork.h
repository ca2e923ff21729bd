#pragma once
// The pictures built into the program: the tile sheet, the colour strip, both again with each
// colour's symbol in the same layout, and the window icon.
#include <string>

#include "sdl/sdl_surface.h"

namespace koromu {

struct Artwork {
  SurfacePtr tiles;  // 320 x 180, in the window's pixel format
  SurfacePtr strip;  // 128 x 14 with its transparency
  // The same two with each colour's symbol, for telling the colours apart without their hue.
  SurfacePtr symbolTiles;
  SurfacePtr symbolStrip;
  SurfacePtr icon;
};

// Decodes the embedded PNG files; one that is missing or broken stays null, with a message.
Artwork LoadArtwork();

}  // namespace koromu
