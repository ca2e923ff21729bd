#pragma once
#include "tools/art/image.h"

namespace koromu::art {

// Body colour of blob colour 1..8 (red, blue, green, yellow, cyan, magenta, salmon, grey).
Rgba BodyColour(int colour);

// The two darker tones that shade a body: the rim and the lower right.
struct Tones {
  Rgba body, shade, rim;
};
Tones TonesOf(Rgba body);

// A round blob with optional bridges (mask bits 1 right, 2 down, 4 left, 8 up). Coordinates
// are in pixel edges, pixel (x, y) has its centre at (x + 0.5, y + 0.5). A bridge runs from
// the centre on for ever, so a tile's edge pixels look the same as the neighbour's across it.
struct BlobShape {
  double cx, cy, radius;
  int mask = 0;
  double bridgeHalfWidth = 4;
  bool contains(int x, int y) const;
};

// Where the white highlight sits, in fractions of the radius from the centre.
struct Highlight {
  double dx = -0.42, dy = -0.42, radius = 0.2;
};

// Paints the shape's pixels inside the w x h box at (left, top); the shape's origin is the
// box's top left. Pixels outside the shape are left alone.
void PaintBlob(Image& image, int left, int top, int w, int h, const BlobShape& shape,
               const Tones& tones);
// The white highlight on a painted blob, in the same box.
void PaintHighlight(Image& image, int left, int top, int w, int h, const BlobShape& shape,
                    Highlight highlight = {});
// Two white eyes with black pupils, sized to the blob; they leave room for a face's highlight
// (FaceHighlight).
inline constexpr Highlight FaceHighlight{-0.5, -0.54, 0.17};
void PaintEyes(Image& image, int left, int top, const BlobShape& shape);

}  // namespace koromu::art
