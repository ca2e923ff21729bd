#pragma once
// A drawing surface of either rendering (plain, or with the colours' symbols), kept as what each
// square cell of it shows: the tiles and the texts drawn over it, in order, since the last tile
// that covered it all. The pixels are drawn from that only when they are looked at, and only in
// the cells that changed since; so a tile drawn again onto itself costs nothing, and a text
// printed again over the same tiles in another colour (the ending's caption, at every frame) is
// blended again alone, over the cell as it was under it. Only the rendering looked at last has
// pixels: the other is drawn anew, all of it, when it is looked at instead.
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

  // A black surface of this size, in cells of `cell` pixels.
  void reset(int width, int height, int cell);
  int width() const { return width_; }
  int height() const { return height_; }

  void clear();
  // A sheet tile copied onto the size x size square at (left, top), as ScaledSheet::copy does.
  void tile(int srcLeft, int srcTop, int left, int top, int size);
  // The ink in `colour`, its top left at (left, top).
  void print(std::shared_ptr<const Ink> ink, int left, int top, SDL_Color colour);

  // The pixels of rendering `look` as drawn so far, after adding to `damage` the cells that
  // changed since pixels were last asked for, of either rendering.
  SDL_Surface* pixels(int look, Damage& damage);

  // The tiles and prints the cells hold, which stay as many as show however long it is drawn on.
  std::size_t stepsHeld() const;
  // The memory the cells hold for what lay under a caption printed again in another colour.
  std::size_t bytesKeptUnder() const;

 private:
  struct Print {
    std::shared_ptr<const Ink> ink;
    int left, top;
    Uint32 colour;  // in the surface's format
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
    std::vector<Step> steps;  // over black
    std::vector<Step> drawn;  // what the pixels show
    // The cell's pixels before the last step drawn, a print, where prints are drawn over prints.
    std::vector<Uint32> under;
  };

  template <typename Visit>
  void forCellsUnder(const SDL_Rect& r, Visit visit);
  void add(Cell& cell, Step step);
  void draw(Cell& cell);
  void apply(const Step& step);
  void keepUnder(Cell& cell);
  void restoreUnder(const Cell& cell);

  std::array<ScaledSheet*, kLooks> sheets_;
  SurfacePtr pixels_;
  int look_ = 0;  // the rendering the pixels are of
  int width_ = 0, height_ = 0, cell_ = 1, columns_ = 0;
  std::vector<Cell> cells_;
  bool changed_ = false;  // a cell may differ from what the pixels show
};

}  // namespace koromu
