/*
 * Keeps the pixels row by row in one vector. Drawing goes through set, which checks bounds; at
 * does not.
 */
#include "tools/art/image.h"

namespace koromu::art {

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Image::set(int x, int y, Rgba colour) {
  if (contains(x, y)) pixels_[index(x, y)] = colour;
}

void Image::fill(int left, int top, int w, int h, Rgba colour) {
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) set(x, y, colour);
}

// Integer division picks the source pixel: at factor 2, output columns 4 and 5 both read column 2.
Image Image::scaled(int factor) const {
  Image out(width_ * factor, height_ * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.set(x, y, at(x / factor, y / factor));
  return out;
}

}  // namespace koromu::art
