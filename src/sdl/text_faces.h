#pragma once
// The faces the window draws text in, found once through fontconfig: the playfield's bold
// rounded gothic (sized by the game) and the panel's gothic at the label sizes.
#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "sdl/sdl_surface.h"
#include "toolkit/toolkit.h"

namespace koromu {

class TextFaces {
 public:
  // Needs TTF_Init. A face that cannot be found leaves its text undrawn, with one message.
  TextFaces();
  ~TextFaces();
  TextFaces(const TextFaces&) = delete;
  TextFaces& operator=(const TextFaces&) = delete;

  enum class Face { Playfield, PanelCaption, PanelValue, GroupSize };

  void setPlayfieldPoints(int points);  // at 96 pixels per inch
  int playfieldPoints() const { return playfieldPoints_; }
  Size measure(Face face, std::string_view utf8) const;
  // The text's glyphs alone on a transparent surface; null for empty text or a missing face.
  SurfacePtr render(Face face, std::string_view utf8, SDL_Color color) const;

  const std::string& playfieldFamily() const { return playfieldFamily_; }

 private:
  TTF_Font* font(Face face) const;

  TTF_Font* playfield_ = nullptr;
  TTF_Font* panelCaption_ = nullptr;
  TTF_Font* panelValue_ = nullptr;
  TTF_Font* groupSize_ = nullptr;
  int playfieldPoints_ = 12;
  std::string playfieldFamily_;
};

}  // namespace koromu
