#pragma once
// Text printed on the playfield, kept once rendered: an outlined message is one text printed
// five times, four of them in one colour, and the same messages come back frame after frame.
#include <list>
#include <string>
#include <string_view>

#include "toolkit/sdl/text_faces.h"

namespace koromu {

class PrintedText {
 public:
  struct Rendered {
    SurfacePtr glyphs;  // as the face renders it, transparent around the text
    SDL_Rect inked{};   // the part of it that any glyph touches; the rest leaves the target as it is
  };

  // The playfield's text in its current size and this colour; null when nothing is drawn.
  const Rendered* get(const TextFaces& faces, std::string_view utf8, SDL_Color color);

 private:
  struct Entry {
    int points;
    std::string text;
    Uint32 rgb;
    Rendered rendered;
  };
  std::list<Entry> kept_;  // the most recently used last
};

}  // namespace koromu
