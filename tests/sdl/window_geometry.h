#pragma once
// Where a window's drawing area is on the screen and how big it is, in the server's pixels.
#include <string>

namespace koromu {

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

inline bool SamePlace(const WindowGeometry& a, const WindowGeometry& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline std::string Describe(const WindowGeometry& g) {
  return std::to_string(g.width) + " x " + std::to_string(g.height) + " at " + std::to_string(g.x) + "," +
         std::to_string(g.y);
}

}  // namespace koromu
