#pragma once
#include "tools/art/image.h"

namespace koromu::art {

// Paints the shape that names blob colour 1..8 without its hue (heart, diamond, cross, star, ring,
// triangle, saltire, bar), 8 x 8 pixels with a one-pixel edge, centred on the pixel corner (cx, cy).
// Light ink edged dark on the darker bodies and the other way round on the lighter ones, so the
// shape shows on its own body under any colour vision.
void PaintSymbol(Image& image, int cx, int cy, int colour);

}  // namespace koromu::art
