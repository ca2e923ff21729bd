#include "tools/art/blob.h"

#include <algorithm>
#include <cmath>

namespace koromu::art {
namespace {

Rgba Darker(Rgba c, int percent) {
  auto channel = [percent](uint8_t v) { return static_cast<uint8_t>(v * percent / 100); };
  return {channel(c.r), channel(c.g), channel(c.b), 255};
}

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

Rgba BodyColour(int colour) {
  static constexpr Rgba Bodies[8] = {
      {255, 0, 0, 255},   {0, 0, 255, 255},   {0, 219, 0, 255},     {255, 255, 0, 255},
      {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 146, 85, 255}, {182, 182, 170, 255}};
  return Bodies[colour - 1];
}

Tones TonesOf(Rgba body) { return {body, Darker(body, 72), Darker(body, 45)}; }

bool BlobShape::contains(int x, int y) const {
  const double px = x + 0.5, py = y + 0.5;
  if (InEllipse(x, y, cx, cy, radius, radius)) return true;
  const bool acrossRow = std::abs(py - cy) <= bridgeHalfWidth;
  const bool acrossColumn = std::abs(px - cx) <= bridgeHalfWidth;
  return ((mask & 1) && acrossRow && px >= cx) || ((mask & 4) && acrossRow && px <= cx) ||
         ((mask & 2) && acrossColumn && py >= cy) || ((mask & 8) && acrossColumn && py <= cy);
}

void PaintBlob(Image& image, int left, int top, int w, int h, const BlobShape& shape,
               const Tones& tones) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!shape.contains(x, y)) continue;
      const bool edge = !shape.contains(x + 1, y) || !shape.contains(x - 1, y) ||
                        !shape.contains(x, y + 1) || !shape.contains(x, y - 1);
      // Light from the upper left: the pixels just inside the lower right fall in shade.
      const bool shaded = !shape.contains(x + 1, y + 1) || !shape.contains(x + 2, y + 2);
      image.set(left + x, top + y, edge ? tones.rim : shaded ? tones.shade : tones.body);
    }
  }
}

void PaintHighlight(Image& image, int left, int top, int w, int h, const BlobShape& shape,
                    Highlight highlight) {
  // The highlight sits on the round body only, never on a bridge, so edges stay untouched.
  const double r = shape.radius;
  const double hx = shape.cx + highlight.dx * r, hy = shape.cy + highlight.dy * r;
  const double hr = highlight.radius * r;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (InEllipse(x, y, hx, hy, hr, hr)) image.set(left + x, top + y, White);
}

void PaintEyes(Image& image, int left, int top, const BlobShape& shape) {
  const double r = shape.radius;
  const double rx = std::max(0.22 * r, 1.7), ry = 0.3 * r;
  // Small faces keep one-pixel-wide pupils so that some white shows on both sides; the large
  // desktop icons grow them with the face.
  const int large = std::max(3, static_cast<int>(std::lround(0.19 * r)));
  const int pupilWidth = r >= 10 ? large : r >= 8 ? 2 : 1, pupilHeight = r >= 10 ? large : 2;
  for (int side : {-1, 1}) {
    const double ex = shape.cx + side * 0.34 * r, ey = shape.cy + 0.06 * r;
    const int x0 = static_cast<int>(std::floor(ex - rx)), y0 = static_cast<int>(std::floor(ey - ry));
    const int x1 = static_cast<int>(std::ceil(ex + rx)), y1 = static_cast<int>(std::ceil(ey + ry));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (InEllipse(x, y, ex, ey, rx, ry)) image.set(left + x, top + y, White);
    // Pupils look a little inward and down, which reads as a friendly face.
    const int px = static_cast<int>(std::lround(ex - side * 0.06 * r - pupilWidth / 2.0));
    const int py = static_cast<int>(std::lround(ey + 0.08 * r - pupilHeight / 2.0));
    image.fill(left + px, top + py, pupilWidth, pupilHeight, Black);
  }
}

}  // namespace koromu::art
