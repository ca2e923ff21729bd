#pragma once
// Text printed on the playfield. Each text is rendered once at each size and kept as its glyphs'
// coverage: an outlined message is one text printed five times, and the same messages come
// back frame after frame in other colours. Printing blends the colour by that coverage exactly
// as SDL blends the face's own rendering, and only where a glyph has ink.
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdl/text_faces.h"

namespace koromu {

class PrintedText {
 public:
  // Prints the playfield's text in its current size with its top left at (left, top) of each
  // target (all of one size, in the window's format), clipped; returns the part drawn in.
  SDL_Rect print(const TextFaces& faces, std::string_view utf8, SDL_Color color, std::span<SDL_Surface* const> targets,
                 int left, int top);

 private:
  struct Coverage {
    int points;
    std::string text;
    int width, height;
    std::vector<Uint8> alpha;  // width x height
    SDL_Rect inked;            // the part any glyph touches
  };
  const Coverage* coverage(const TextFaces& faces, std::string_view utf8);

  std::list<Coverage> kept_;  // the most recently used last
};

}  // namespace koromu
