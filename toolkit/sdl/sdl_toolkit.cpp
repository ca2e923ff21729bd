#include "toolkit/sdl/sdl_toolkit.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "toolkit/sdl/window_composer.h"

namespace koromu {

namespace {

constexpr int kTile = 20;

// Until the game lays the window out, it opens at its size for the first zoom.
constexpr int kFirstClientWidth = 329, kFirstClientHeight = 369;

const Control& ControlOf(const Form& form, SurfaceId id) { return id == SurfaceId::Pict ? form.Pict : form.PicNext; }
int BorderOf(SurfaceId id) { return id == SurfaceId::Pict ? kPictBorder : kPicNextBorder; }

// Nearest-neighbour scaling of one 20 x 20 sheet tile onto a dstSize square, clipped to both
// surfaces. Both are in the window's 32-bit format.
void ScaledTileCopy(const SDL_Surface* sheet, int srcLeft, int srcTop, SDL_Surface* target, int dstLeft, int dstTop,
                    int dstSize) {
  const int x0 = std::max(0, dstLeft), x1 = std::min(target->w, dstLeft + dstSize);
  const int y0 = std::max(0, dstTop), y1 = std::min(target->h, dstTop + dstSize);
  for (int y = y0; y < y1; ++y) {
    const int sy = srcTop + (y - dstTop) * kTile / dstSize;
    if (sy < 0 || sy >= sheet->h) continue;
    const auto* srcRow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet->pixels) + sy * sheet->pitch);
    auto* dstRow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    for (int x = x0; x < x1; ++x) {
      const int sx = srcLeft + (x - dstLeft) * kTile / dstSize;
      if (sx >= 0 && sx < sheet->w) dstRow[x] = srcRow[sx];
    }
  }
}

// Without a window manager the frame stays unknown, and nothing needs placing again.
bool WindowManagerFrameKnown(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top || left || bottom || right);
}

}  // namespace

SdlToolkit::SdlToolkit(Config config, Artwork artwork) : config_(std::move(config)), art_(std::move(artwork)) {
  // The window is one software surface; letting SDL put a GL renderer behind it would recreate
  // the window and lose its place.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("ころむころむ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstClientWidth,
                             kFirstClientHeight, SDL_WINDOW_HIDDEN);
  if (!window_) throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
  if (art_.icon) SDL_SetWindowIcon(window_, art_.icon.get());
  // The game takes no text: with text input on, a desktop input method would take its keys.
  SDL_StopTextInput();
}

SdlToolkit::~SdlToolkit() {
  if (window_) SDL_DestroyWindow(window_);
}

Size SdlToolkit::screenSize() const {
  SDL_Rect bounds{0, 0, 1024, 768};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
  return {bounds.w, bounds.h};
}

void SdlToolkit::showWindow() {
  SDL_ShowWindow(window_);
  drawn_ = true;
}

// form.window is the outside rectangle; the drawing area sits inside the classic frame.
void SdlToolkit::applyLayout() {
  place();
  placedBeforeFrameKnown_ = !WindowManagerFrameKnown(window_);
  drawn_ = true;
}

void SdlToolkit::place() {
  const int width = form.clientWidth;
  const int height = form.window.height - frameAllowance().height;
  // Placed first: resizing a fixed-size window on X11 moves it again to the place SDL knows.
  SDL_SetWindowPosition(window_, form.window.left + kFrameSide, form.window.top + kFrameCaption + kFrameSide);
  if (width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

// A window manager tells the size of its frame only once the window is mapped; until then SDL
// places the frame where the drawing area should go. The first layout is placed again once the
// frame is known, so it agrees with every later one.
void SdlToolkit::windowChanged() {
  if (!placedBeforeFrameKnown_ || !WindowManagerFrameKnown(window_)) return;
  placedBeforeFrameKnown_ = false;
  place();
}

Size SdlToolkit::surfaceSize(SurfaceId surface) const {
  const Control& c = ControlOf(form, surface);
  const int border = BorderOf(surface);
  return {c.rect.width - 2 * border, c.rect.height - 2 * border};
}

SDL_Surface* SdlToolkit::drawable(SurfaceId id) {
  SurfacePtr& s = id == SurfaceId::Pict ? pict_ : picNext_;
  const Size size = surfaceSize(id);
  if (!s || s->w != size.width || s->h != size.height) s = MakeSurface(size.width, size.height);
  drawn_ = true;
  return s.get();
}

const SDL_Surface* SdlToolkit::surface(SurfaceId id) const { return id == SurfaceId::Pict ? pict_.get() : picNext_.get(); }

void SdlToolkit::clearSurface(SurfaceId id) {
  if (SDL_Surface* s = drawable(id)) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
}

void SdlToolkit::copyTile(SurfaceId id, int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize) {
  SDL_Surface* s = drawable(id);
  if (!s || !art_.tiles || dstSize <= 0) return;
  ScaledTileCopy(art_.tiles.get(), srcLeft, srcTop, s, dstLeft, dstTop, dstSize);
}

void SdlToolkit::setFontSize(int points) { faces_.setPlayfieldPoints(points); }

Size SdlToolkit::measureText(std::string_view utf8) { return faces_.measure(TextFaces::Face::Playfield, utf8); }

void SdlToolkit::printText(int left, int top, std::string_view utf8, uint32_t rgb) {
  SDL_Surface* s = drawable(SurfaceId::Pict);
  if (!s) return;
  SurfacePtr text = faces_.render(TextFaces::Face::Playfield, utf8, ColorFromRgb(rgb));
  if (!text) return;
  SDL_Rect dst{left, top, 0, 0};
  SDL_BlitSurface(text.get(), nullptr, s, &dst);
}

// The local date and time as milliseconds since 1970-01-01 00:00 local.
int64_t SdlToolkit::nowMs() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return duration_cast<milliseconds>(now.time_since_epoch()).count() + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

uint64_t SdlToolkit::clockSeed() { return config_.seed; }

void SdlToolkit::presentIfChanged() {
  if (drawn_ || !SameLook(form, shown_)) present();
}

void SdlToolkit::present() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (!frame_ || frame_->w != width || frame_->h != height) frame_ = MakeSurface(width, height);
  if (!frame_) return;
  ComposeWindow(frame_.get(), form, WindowPictures{pict_.get(), picNext_.get(), art_.strip.get()}, faces_);
  shown_ = form;
  drawn_ = false;
  if (SDL_Surface* screen = SDL_GetWindowSurface(window_)) {
    SDL_BlitSurface(frame_.get(), nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(window_);
  }
}

}  // namespace koromu
