#pragma once
// Text printed on the playfield. Each text is rendered once at each size and kept as its glyphs'
// coverage: an outlined message is one text printed five times, and the same messages come
// back frame after frame in other colours. Printing blends the colour by that coverage exactly
// as SDL blends the face's own rendering, and only where a glyph has ink.
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdl/text_faces.h"

namespace koromu {

// A text's glyphs at one size, as coverage.
struct Ink {
  int points = 0;
  std::string text;
  Size measured;             // as the face measures the text
  int width = 0, height = 0;
  std::vector<Uint8> alpha;  // width x height
  SDL_Rect inked{};          // the part any glyph touches
};

class PrintedText {
 public:
  // The text in the playfield's face at its current size, rendered the first time it is asked
  // for; without glyphs when the face has none for it.
  std::shared_ptr<const Ink> ink(const TextFaces& faces, std::string_view utf8);

 private:
  std::list<std::shared_ptr<const Ink>> kept_;  // the most recently used last
};

// Blends `colour` (in the target's format) by the ink's coverage onto `target`, the text's top
// left at (left, top), within `clip` (inside the target), as SDL blends the face's rendering.
void BlendInk(const Ink& ink, Uint32 colour, SDL_Surface* target, int left, int top, const SDL_Rect& clip);

// The part of the target the ink, placed so, can touch within `clip`.
SDL_Rect InkedArea(const Ink& ink, int left, int top, const SDL_Rect& clip);

}  // namespace koromu
