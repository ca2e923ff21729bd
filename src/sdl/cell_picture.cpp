#include "sdl/cell_picture.h"

#include <algorithm>

namespace koromu {

namespace {

Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Gives the memory back: emptying a vector alone keeps it.
void LetGo(std::vector<Uint32>& pixels) { std::vector<Uint32>().swap(pixels); }

// Whether the rectangles from `first` on cover every pixel of `area` together.
bool Covered(const SDL_Rect& area, const std::vector<SDL_Rect>& covers, std::size_t first = 0) {
  if (area.w <= 0 || area.h <= 0) return true;
  for (std::size_t i = first; i < covers.size(); ++i) {
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&area, &covers[i], &overlap)) continue;
    // What lies outside the overlap, above, below, left and right of it, must be covered by the
    // rest; the rectangles before this one miss all of the area.
    const SDL_Rect outside[] = {
        {area.x, area.y, area.w, overlap.y - area.y},
        {area.x, overlap.y + overlap.h, area.w, area.y + area.h - overlap.y - overlap.h},
        {area.x, overlap.y, overlap.x - area.x, overlap.h},
        {overlap.x + overlap.w, overlap.y, area.x + area.w - overlap.x - overlap.w, overlap.h}};
    for (const SDL_Rect& part : outside)
      if (!Covered(part, covers, i + 1)) return false;
    return true;
  }
  return false;
}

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
  pixels_ = MakeSurface(width, height);
  cells_.assign(static_cast<std::size_t>(columns_) * rows, Cell{});
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns_; ++column) {
      const int x = column * cell_, y = row * cell_;
      cells_[static_cast<std::size_t>(row) * columns_ + column].place =
          SDL_Rect{x, y, std::min(cell_, width - x), std::min(cell_, height - y)};
    }
  changed_ = false;  // a new surface is black, as the cells say
}

void CellPicture::clear() {
  for (Cell& cell : cells_) cell.steps.clear();
  changed_ = true;
}

// Tiles hide whatever they cover in full, one alone or several together (a text across two tiles
// of a cell, drawn over again and again), so a cell holds no more than what it shows.
void CellPicture::add(Cell& cell, Step step) {
  const bool tile = !step.print;
  cell.steps.push_back(std::move(step));
  changed_ = true;
  if (!tile) return;
  std::vector<SDL_Rect> tilesAfter;
  std::vector<bool> hidden(cell.steps.size(), false);
  for (std::size_t i = cell.steps.size(); i-- > 0;) {
    const Step& s = cell.steps[i];
    if (Covered(s.area, tilesAfter))
      hidden[i] = true;
    else if (!s.print)
      tilesAfter.push_back(s.area);
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cell.steps.size(); ++i)
    if (!hidden[i]) cell.steps[kept++] = std::move(cell.steps[i]);
  cell.steps.resize(kept);
}

std::size_t CellPicture::stepsHeld() const {
  std::size_t held = 0;
  for (const Cell& cell : cells_) held += cell.steps.size();
  return held;
}

std::size_t CellPicture::bytesKeptUnder() const {
  std::size_t kept = 0;
  for (const Cell& cell : cells_) kept += cell.under.capacity() * sizeof(Uint32);
  return kept;
}

template <typename Visit>
void CellPicture::forCellsUnder(const SDL_Rect& r, Visit visit) {
  if (r.w <= 0 || r.h <= 0 || cells_.empty()) return;
  const int rows = static_cast<int>(cells_.size()) / columns_;
  const auto first = [this](int at) { return at < 0 ? 0 : at / cell_; };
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
  const Uint32 mapped = SDL_MapRGB(pixels_->format, colour.r, colour.g, colour.b);
  auto shared = std::make_shared<const Print>(Print{std::move(ink), left, top, mapped});
  forCellsUnder(inked, [&](Cell& cell) {
    SDL_Rect area;
    if (SDL_IntersectRect(&inked, &cell.place, &area)) add(cell, Step{area, 0, 0, 0, 0, 0, shared});
  });
}

// The other rendering takes the place of this one's pixels rather than sitting beside them,
// drawn anew in the same surface: one freed and made again at each F4 would leave the heap
// holding a surface more.
SDL_Surface* CellPicture::pixels(int look, Damage& damage) {
  if (look != look_ && pixels_) {
    SDL_FillRect(pixels_.get(), nullptr, 0);
    look_ = look;
    for (Cell& cell : cells_) {
      cell.drawn.clear();
      LetGo(cell.under);
    }
    changed_ = true;
  }
  if (changed_) {
    for (Cell& cell : cells_)
      if (cell.drawn != cell.steps) {
        draw(cell);
        damage.add(cell.place);
      }
    changed_ = false;
  }
  return pixels_.get();
}

void CellPicture::apply(const Step& step) {
  if (step.print)
    BlendInk(*step.print->ink, step.print->colour, pixels_.get(), step.print->left, step.print->top, step.area);
  else
    sheets_[look_]->copy(step.srcLeft, step.srcTop, pixels_.get(), step.left, step.top, step.size, step.area);
}

// From what the pixels show: the steps added since; or, when only the last step changed and it
// is a print, that print again over the cell as it was under it; or the cell drawn anew. The
// cell as it was under its last print is kept only where that print is a text printed again
// where it was in another colour, as the ending's caption is at every frame, and let go
// otherwise: a text printed again in its own colour never needs it, since its cell is drawn
// then only when something under the text changed.
void CellPicture::draw(Cell& cell) {
  std::vector<Step>& drawn = cell.drawn;
  const std::vector<Step>& steps = cell.steps;
  const bool lastAlone = !cell.under.empty() && !steps.empty() && steps.back().print &&
                         drawn.size() == steps.size() && std::equal(steps.begin(), steps.end() - 1, drawn.begin());
  const auto recoloured = [](const Print& a, const Print& b) {
    return a.ink == b.ink && a.left == b.left && a.top == b.top && a.colour != b.colour;
  };
  const bool printedInAnotherColour = !steps.empty() && steps.back().print && !drawn.empty() &&
                                      drawn.back().print && recoloured(*steps.back().print, *drawn.back().print);
  std::size_t from = 0;
  if (lastAlone) {
    restoreUnder(cell);
    from = steps.size() - 1;
  } else if (drawn.size() <= steps.size() && std::equal(drawn.begin(), drawn.end(), steps.begin())) {
    from = drawn.size();
  } else if (steps.empty() || steps.front().print || !SDL_RectEquals(&steps.front().area, &cell.place)) {
    SDL_FillRect(pixels_.get(), &cell.place, 0);
  }
  const bool keep = lastAlone || (from == 0 && printedInAnotherColour);
  if (!keep) LetGo(cell.under);
  for (std::size_t i = from; i < steps.size(); ++i) {
    if (keep && !lastAlone && i + 1 == steps.size()) keepUnder(cell);
    apply(steps[i]);
  }
  drawn = steps;
}

void CellPicture::keepUnder(Cell& cell) {
  const SDL_Rect& p = cell.place;
  cell.under.resize(static_cast<std::size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y) std::copy_n(Row(pixels_.get(), p.y + y) + p.x, p.w, cell.under.data() + static_cast<std::size_t>(y) * p.w);
}

void CellPicture::restoreUnder(const Cell& cell) {
  const SDL_Rect& p = cell.place;
  for (int y = 0; y < p.h; ++y) std::copy_n(cell.under.data() + static_cast<std::size_t>(y) * p.w, p.w, Row(pixels_.get(), p.y + y) + p.x);
}

}  // namespace koromu
