#pragma once
// A drawing surface in both renderings (plain, and with the colours' symbols), kept as what each
// square cell of it shows: the tiles and the texts drawn over it, in order, since the last tile
// that covered it all. The pixels of a rendering are drawn from that only when they are looked
// at, and only in the cells that changed since; so the rendering not shown costs nothing until
// it is, a tile drawn again onto itself costs nothing, and a text printed again over the same
// tiles in another colour (the ending's caption, at every frame) is blended again alone, over
// the cell as it was under it.
#include <array>
#include <memory>
#include <vector>

#include "sdl/damage.h"
#include "sdl/printed_text.h"
#include "sdl/scaled_sheet.h"
#include "sdl/sdl_surface.h"

namespace koromu {

inline constexpr int kLooks = 2;

class CellPicture {
 public:
  explicit CellPicture(std::array<ScaledSheet*, kLooks> sheets) : sheets_(sheets) {}

  // Black surfaces of this size in every rendering, in cells of `cell` pixels.
  void reset(int width, int height, int cell);
  int width() const { return width_; }
  int height() const { return height_; }

  void clear();
  // A sheet tile copied onto the size x size square at (left, top), as ScaledSheet::copy does.
  void tile(int srcLeft, int srcTop, int left, int top, int size);
  // The ink in `colour`, its top left at (left, top).
  void print(std::shared_ptr<const Ink> ink, int left, int top, SDL_Color colour);

  // The pixels of rendering `look` as drawn so far, after adding to `damage` the cells that
  // changed since it was last brought up to date.
  SDL_Surface* pixels(int look, Damage& damage);

 private:
  struct Print {
    std::shared_ptr<const Ink> ink;
    int left, top;
    Uint32 colour;  // in the surfaces' format
  };
  // A tile or a print over part of a cell.
  struct Step {
    SDL_Rect area;  // the pixels it can change, within the cell
    // A tile: the sheet's at (srcLeft, srcTop) onto the size x size square at (left, top).
    int srcLeft = 0, srcTop = 0, left = 0, top = 0, size = 0;
    std::shared_ptr<const Print> print;  // or a print
    bool operator==(const Step& other) const;
  };
  struct Cell {
    SDL_Rect place;
    std::vector<Step> steps;             // over black
    std::vector<Step> drawn[kLooks];     // what the pixels of each rendering show
    // The cell's pixels before the last step drawn in `underLook`, when that step is a print.
    std::vector<Uint32> under;
    int underLook = -1;
  };

  template <typename Visit>
  void forCellsUnder(const SDL_Rect& r, Visit visit);
  void add(Cell& cell, Step step);
  void draw(Cell& cell, int look);
  void apply(const Step& step, int look) const;
  void keepUnder(Cell& cell, int look);
  void restoreUnder(const Cell& cell, int look);

  std::array<ScaledSheet*, kLooks> sheets_;
  SurfacePtr pixels_[kLooks];
  int width_ = 0, height_ = 0, cell_ = 1, columns_ = 0;
  std::vector<Cell> cells_;
  bool changed_[kLooks] = {};  // a cell may differ from what the rendering shows
};

}  // namespace koromu
