#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace koromu::art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba Black{0, 0, 0, 255};
inline constexpr Rgba White{255, 255, 255, 255};
inline constexpr Rgba Clear{0, 0, 0, 0};

// A plain pixel grid; writes outside it are dropped so shapes may overhang.
class Image {
 public:
  Image(int width, int height, Rgba fill = Clear);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, Rgba colour);
  void fill(int left, int top, int w, int h, Rgba colour);
  // Every pixel scaled up to a factor x factor block, as the playfield does at 2x.
  Image scaled(int factor) const;

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_, height_;
  std::vector<Rgba> pixels_;
};

}  // namespace koromu::art
