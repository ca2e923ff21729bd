#pragma once
// The rectangles of a picture that changed since it was last shown. Neighbouring rectangles of
// one row or one column are joined as they come, so a repaint cell by cell stays a few bands.
#include <SDL.h>

#include <vector>

namespace koromu {

bool RectInside(const SDL_Rect& inner, const SDL_Rect& outer);

class Damage {
 public:
  void add(const SDL_Rect& r);
  void addAll(int width, int height) { add({0, 0, width, height}); }
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<SDL_Rect>& rects() const { return rects_; }

 private:
  std::vector<SDL_Rect> rects_;
};

}  // namespace koromu
