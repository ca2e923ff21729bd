#include "sdl/cell_picture.h"

#include <algorithm>

namespace koromu {

namespace {

Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

}  // namespace

bool CellPicture::Step::operator==(const Step& other) const {
  const bool samePrint = print == other.print || (print && other.print && print->ink == other.print->ink &&
                                                  print->left == other.print->left && print->top == other.print->top &&
                                                  print->colour == other.print->colour);
  return SDL_RectEquals(&area, &other.area) && srcLeft == other.srcLeft && srcTop == other.srcTop &&
         left == other.left && top == other.top && size == other.size && samePrint;
}

void CellPicture::reset(int width, int height, int cell) {
  width_ = width;
  height_ = height;
  cell_ = std::max(1, cell);
  columns_ = (width + cell_ - 1) / cell_;
  const int rows = (height + cell_ - 1) / cell_;
  for (SurfacePtr& look : pixels_) look = MakeSurface(width, height);
  cells_.assign(static_cast<std::size_t>(columns_) * rows, Cell{});
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns_; ++column) {
      const int x = column * cell_, y = row * cell_;
      cells_[static_cast<std::size_t>(row) * columns_ + column].place =
          SDL_Rect{x, y, std::min(cell_, width - x), std::min(cell_, height - y)};
    }
  // New surfaces are black, as the cells say.
  std::fill(std::begin(changed_), std::end(changed_), false);
}

void CellPicture::clear() {
  for (Cell& cell : cells_) cell.steps.clear();
  std::fill(std::begin(changed_), std::end(changed_), true);
}

// A tile hides whatever it covers in full.
void CellPicture::add(Cell& cell, Step step) {
  if (!step.print) std::erase_if(cell.steps, [&](const Step& s) { return RectInside(s.area, step.area); });
  cell.steps.push_back(std::move(step));
  std::fill(std::begin(changed_), std::end(changed_), true);
}

template <typename Visit>
void CellPicture::forCellsUnder(const SDL_Rect& r, Visit visit) {
  if (r.w <= 0 || r.h <= 0 || cells_.empty()) return;
  const int rows = static_cast<int>(cells_.size()) / columns_;
  const auto first = [this](int at) { return std::max(0, at < 0 ? -1 : at / cell_); };
  const int x1 = std::min(columns_ - 1, (r.x + r.w - 1) / cell_), y1 = std::min(rows - 1, (r.y + r.h - 1) / cell_);
  for (int row = first(r.y); row <= y1; ++row)
    for (int column = first(r.x); column <= x1; ++column) visit(cells_[static_cast<std::size_t>(row) * columns_ + column]);
}

void CellPicture::tile(int srcLeft, int srcTop, int left, int top, int size) {
  forCellsUnder(SDL_Rect{left, top, size, size}, [&](Cell& cell) {
    const SDL_Rect area = sheets_[0]->area(srcLeft, srcTop, left, top, size, cell.place);
    if (area.w > 0) add(cell, Step{area, srcLeft, srcTop, left, top, size, nullptr});
  });
}

void CellPicture::print(std::shared_ptr<const Ink> ink, int left, int top, SDL_Color colour) {
  const SDL_Rect inked = InkedArea(*ink, left, top, SDL_Rect{0, 0, width_, height_});
  if (inked.w <= 0) return;
  const Uint32 mapped = SDL_MapRGB(pixels_[0]->format, colour.r, colour.g, colour.b);
  auto shared = std::make_shared<const Print>(Print{std::move(ink), left, top, mapped});
  forCellsUnder(inked, [&](Cell& cell) {
    SDL_Rect area;
    if (SDL_IntersectRect(&inked, &cell.place, &area)) add(cell, Step{area, 0, 0, 0, 0, 0, shared});
  });
}

SDL_Surface* CellPicture::pixels(int look, Damage& damage) {
  if (changed_[look]) {
    for (Cell& cell : cells_)
      if (cell.drawn[look] != cell.steps) {
        draw(cell, look);
        damage.add(cell.place);
      }
    changed_[look] = false;
  }
  return pixels_[look].get();
}

void CellPicture::apply(const Step& step, int look) const {
  SDL_Surface* target = pixels_[look].get();
  if (step.print)
    BlendInk(*step.print->ink, step.print->colour, target, step.print->left, step.print->top, step.area);
  else
    sheets_[look]->copy(step.srcLeft, step.srcTop, target, step.left, step.top, step.size, step.area);
}

// From what the rendering shows: the steps added since; or, when only the last step changed and
// it is a print, that print again over the cell as it was under it, kept when the cell was
// drawn anew; or the cell drawn anew.
void CellPicture::draw(Cell& cell, int look) {
  std::vector<Step>& drawn = cell.drawn[look];
  const std::vector<Step>& steps = cell.steps;
  const bool lastAlone = cell.underLook == look && !steps.empty() && steps.back().print &&
                         drawn.size() == steps.size() && std::equal(steps.begin(), steps.end() - 1, drawn.begin());
  if (!lastAlone && cell.underLook == look) cell.underLook = -1;
  std::size_t from = 0;
  if (lastAlone) {
    restoreUnder(cell, look);
    from = steps.size() - 1;
  } else if (drawn.size() <= steps.size() && std::equal(drawn.begin(), drawn.end(), steps.begin())) {
    from = drawn.size();
  } else if (steps.empty() || steps.front().print || !SDL_RectEquals(&steps.front().area, &cell.place)) {
    SDL_FillRect(pixels_[look].get(), &cell.place, 0);
  }
  const bool anew = from == 0 && !lastAlone;
  for (std::size_t i = from; i < steps.size(); ++i) {
    if (anew && i + 1 == steps.size() && steps[i].print) keepUnder(cell, look);
    apply(steps[i], look);
  }
  drawn = steps;
}

void CellPicture::keepUnder(Cell& cell, int look) {
  SDL_Surface* target = pixels_[look].get();
  const SDL_Rect& p = cell.place;
  cell.under.resize(static_cast<std::size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y) std::copy_n(Row(target, p.y + y) + p.x, p.w, cell.under.data() + static_cast<std::size_t>(y) * p.w);
  cell.underLook = look;
}

void CellPicture::restoreUnder(const Cell& cell, int look) {
  SDL_Surface* target = pixels_[look].get();
  const SDL_Rect& p = cell.place;
  for (int y = 0; y < p.h; ++y) std::copy_n(cell.under.data() + static_cast<std::size_t>(y) * p.w, p.w, Row(target, p.y + y) + p.x);
}

}  // namespace koromu
