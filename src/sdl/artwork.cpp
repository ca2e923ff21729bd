/*
 * Finds embedded PNG files by name, decodes them and converts each to the pixel format asked for.
 * A picture that fails to decode is left null and the others are still loaded.
 */
#include "sdl/artwork.h"

#include <SDL_image.h>

#include <cstring>
#include <iostream>

#include "toolkit/embedded_assets.h"

namespace koromu {

namespace {

SurfacePtr Decode(const char* name, Uint32 format) {
  // The table ends with an entry whose name is null.
  for (const EmbeddedAsset* asset = kEmbeddedAssets; asset->name; ++asset) {
    if (std::strcmp(asset->name, name) != 0) continue;
    // The 1 has SDL_image close the stream, also when decoding fails.
    SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(asset->data, static_cast<int>(asset->size)), 1));
    if (!decoded) break;
    return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), format, 0));
  }
  std::cerr << "koromu: the built-in picture " << name << " is missing or unreadable\n";
  return nullptr;
}

// A strip keeps its transparency when drawn.
SurfacePtr DecodeStrip(const char* name) {
  // ARGB8888 keeps the alpha channel that blending reads.
  SurfacePtr strip = Decode(name, SDL_PIXELFORMAT_ARGB8888);
  if (strip) SDL_SetSurfaceBlendMode(strip.get(), SDL_BLENDMODE_BLEND);
  return strip;
}

}  // namespace

Artwork LoadArtwork() {
  Artwork art;
  art.tiles = Decode("tiles.png", kWindowPixelFormat);
  art.strip = DecodeStrip("strip.png");
  art.symbolTiles = Decode("tiles-symbols.png", kWindowPixelFormat);
  art.symbolStrip = DecodeStrip("strip-symbols.png");
  art.icon = Decode("icon.png", SDL_PIXELFORMAT_ARGB8888);
  return art;
}

}  // namespace koromu
