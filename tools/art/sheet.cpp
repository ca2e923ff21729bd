/*
 * Paints the blob graphics: a tile sheet, a strip of small faces and a window icon. The three Draw
 * functions lay out the cells and hand faces to PaintFace, which paints a body and then the marks
 * on top of it; the mask variants on the sheet go through PaintBlob and PaintMarks directly. Look
 * changes the marks and leaves bodies and layout alone, so both looks share tile codes.
 */
#include "tools/art/sheet.h"

#include <cmath>
#include <numbers>

#include "game/tiles.h"
#include "tools/art/blob.h"
#include "tools/art/symbols.h"
#include "tools/art/walls.h"

namespace koromu::art {
namespace {

// Lies on the corner between pixels 9 and 10, so offsets from it are measured from pixel centres,
// x + 0.5.
constexpr double Centre = TileSize / 2.0;

// Writes just the rim and the glints; the inside keeps the black that DrawTileSheet filled the
// sheet with.
void PaintGarbage(Image& image, int left, int top) {
  const BlobShape bubble{Centre, Centre, 8.6};
  const Rgba glint{150, 150, 160, 255}, dimGlint{96, 96, 104, 255};
  for (int y = 0; y < TileSize; ++y) {
    for (int x = 0; x < TileSize; ++x) {
      if (!bubble.contains(x, y)) continue;
      const bool rim = !bubble.contains(x + 1, y) || !bubble.contains(x - 1, y) ||
                       !bubble.contains(x, y + 1) || !bubble.contains(x, y - 1);
      if (rim) {
        image.set(left + x, top + y, White);
        continue;
      }
      // Glints: an arc inside the upper left and a small one at the lower right.
      const double dx = x + 0.5 - Centre, dy = y + 0.5 - Centre;
      // y grows downwards, so negative angles lie above the centre. Pixel (6, 5) gives dx -3.5 and
      // dy -4.5, a distance of about 5.7 and an angle of about -128, inside the first glint.
      const double dist = std::hypot(dx, dy), angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
      if (dist > 4.6 && dist < 6.2 && angle > -165 && angle < -110) image.set(left + x, top + y, glint);
      else if (dist > 5 && dist < 6.6 && angle > 35 && angle < 55) image.set(left + x, top + y, dimGlint);
    }
  }
}

// Two small eyes looking over the symbol of a face tile, their tops at row y.
void PaintEyesAboveSymbol(Image& image, int cx, int y) {
  for (int side : {-1, 1}) {
    const int white = side < 0 ? cx - 4 : cx + 2, pupil = side < 0 ? cx - 3 : cx + 2;
    image.fill(white, y, 2, 3, White);
    image.fill(pupil, y + 1, 1, 2, Black);
  }
}

// What is drawn on a blob's body: a highlight, and eyes on a face; or in their place the colour's
// symbol, with small eyes above it on a face tile (a strip icon has room for the symbol alone).
enum class Marks { Blob, Face, SmallFace };

void PaintMarks(Image& image, int left, int top, int w, int h, const BlobShape& shape, int colour,
                Look look, Marks marks) {
  if (look == Look::Symbols) {
    const int cx = left + static_cast<int>(shape.cx), cy = top + static_cast<int>(shape.cy);
    if (marks == Marks::Face) {
      // In a 20-pixel tile at top 0, cy is 10: the eyes take rows 3 to 5 and the symbol with its
      // edge rows 7 to 16, which keeps them apart.
      PaintSymbol(image, cx, cy + 2, colour);
      PaintEyesAboveSymbol(image, cx, cy - 7);
    } else {
      PaintSymbol(image, cx, cy, colour);
    }
    return;
  }
  PaintHighlight(image, left, top, w, h, shape, marks == Marks::Blob ? Highlight{} : FaceHighlight);
  if (marks != Marks::Blob) PaintEyes(image, left, top, shape);
}

void PaintFace(Image& image, int left, int top, int w, int h, const BlobShape& shape, int colour,
               Look look, Marks marks) {
  PaintBlob(image, left, top, w, h, shape, TonesOf(BodyColour(colour)));
  PaintMarks(image, left, top, w, h, shape, colour, look, marks);
}

}  // namespace

Image DrawTileSheet(Look look) {
  Image sheet(16 * TileSize, 9 * TileSize, Black);
  PaintGarbage(sheet, TileGarbage * TileSize, 0);
  for (int wall = 0; wall < WallCount; ++wall) PaintWall(sheet, (TileFirstWall + wall) * TileSize, 0, wall);
  for (int colour = 1; colour <= 8; ++colour) {
    PaintFace(sheet, FaceTile(colour) * TileSize, 0, TileSize, TileSize,
              BlobShape{Centre, Centre, 8.9}, colour, look, Marks::Face);
    for (int mask = 0; mask < 16; ++mask) {
      // The mask picks the column and the colour the row, so colour 3 with mask 5 lands at (100,
      // 60), tile code 3 * 16 + 5 = 53.
      const BlobShape blob{Centre, Centre, 7.8, mask};
      PaintBlob(sheet, mask * TileSize, colour * TileSize, TileSize, TileSize, blob, TonesOf(BodyColour(colour)));
      PaintMarks(sheet, mask * TileSize, colour * TileSize, TileSize, TileSize, blob, colour, look, Marks::Blob);
    }
  }
  return sheet;
}

Image DrawStrip(Look look) {
  constexpr int IconWidth = 16, IconHeight = 14;
  Image strip(8 * IconWidth, IconHeight);
  for (int colour = 1; colour <= 8; ++colour)
    PaintFace(strip, (colour - 1) * IconWidth, 0, IconWidth, IconHeight,
              BlobShape{IconWidth / 2.0, IconHeight / 2.0, 6.8}, colour, look, Marks::SmallFace);
  return strip;
}

Image DrawIcon(int size) {
  Image icon(size, size);
  // The radius stops 0.3 short of the image edge, 7.7 for a 16-pixel icon.
  PaintFace(icon, 0, 0, size, size, BlobShape{size / 2.0, size / 2.0, size / 2.0 - 0.3}, 1, Look::Plain,
            Marks::SmallFace);
  return icon;
}

}  // namespace koromu::art
