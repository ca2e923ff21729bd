#include "sdl/sdl_toolkit.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "game/board.h"
#include "sdl/video_driver.h"
#include "sdl/window_composer.h"

namespace koromu {

namespace {

// Until the game lays the window out, it opens at its size for the first zoom.
constexpr int kFirstClientWidth = 329, kFirstClientHeight = 369;

const Control& ControlOf(const Form& form, SurfaceId id) { return id == SurfaceId::Pict ? form.Pict : form.PicNext; }
int BorderOf(SurfaceId id) { return id == SurfaceId::Pict ? kPictBorder : kPicNextBorder; }

// Without a window manager the frame stays unknown, and nothing needs placing again.
bool WindowManagerFrameKnown(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top || left || bottom || right);
}

}  // namespace

SdlToolkit::SdlToolkit(Config config, Artwork artwork)
    : config_(std::move(config)),
      art_(std::move(artwork)),
      sheets_{ScaledSheet(std::move(art_.tiles)), ScaledSheet(std::move(art_.symbolTiles))} {
  ChooseWindowSurfaceBacking();
  compositorPlaces_ = OnWayland();
  window_ = SDL_CreateWindow("ころむころむ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstClientWidth,
                             kFirstClientHeight, SDL_WINDOW_HIDDEN);
  if (!window_) throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
  if (art_.icon) SDL_SetWindowIcon(window_, art_.icon.get());
  // Never a window that runs unseen: said before anything is shown.
  if (const std::string missing = WindowSurfaceMissing(window_); !missing.empty()) {
    SDL_DestroyWindow(window_);
    throw std::runtime_error(missing);
  }
  // The game takes no text: with text input on, a desktop input method would take its keys.
  SDL_StopTextInput();
  destroyedWatch_.emplace(window_);
}

SdlToolkit::~SdlToolkit() {
  if (!window_) return;
  if (destroyedWatch_) destroyedWatch_->windowToBeDestroyed();
  SDL_DestroyWindow(window_);
}

SDL_Rect SdlToolkit::display() const {
  SDL_Rect bounds{0, 0, 1024, 768};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
  return bounds;
}

Size SdlToolkit::screenSize() const {
  const SDL_Rect bounds = display();
  return {bounds.w, bounds.h};
}

void SdlToolkit::showWindow() {
  SDL_ShowWindow(window_);
  wholeWindow_ = true;
}

// form.window is the outside rectangle; the drawing area sits inside the classic frame.
void SdlToolkit::applyLayout() {
  wholeWindow_ = true;
  if (fullscreen_) {
    laidOutInFullscreen_ = true;
    return;
  }
  placeWindow({form.window.left + kFrameSide, form.window.top + kFrameCaption + kFrameSide}, laidOutSize());
}

// A window manager tells the size of its frame only once the window is mapped (and again after
// fullscreen); until then SDL places the frame where the drawing area should go. Such a
// placement is done again once the frame is known, so it agrees with every later one.
void SdlToolkit::windowChanged() {
  if (fullscreen_ || !placedBeforeFrameKnown_ || !WindowManagerFrameKnown(window_)) return;
  placedBeforeFrameKnown_ = false;
  placeWindow(placedAt_, placedSize_);
}

void SdlToolkit::placeWindow(SDL_Point at, Size size) {
  // Placed first: resizing a fixed-size window on X11 moves it again to the place SDL knows.
  // Under Wayland only the compositor places windows; asking would only mislead SDL.
  if (!compositorPlaces_) SDL_SetWindowPosition(window_, at.x, at.y);
  if (size.width > 0 && size.height > 0) {
    if (compositorPlaces_) DeclareFixedSize(window_, size);  // first: SDL keeps a window within its bounds
    SDL_SetWindowSize(window_, size.width, size.height);
  }
  placedAt_ = at;
  placedSize_ = size;
  placedBeforeFrameKnown_ = !WindowManagerFrameKnown(window_);
}

Size SdlToolkit::laidOutSize() const { return {form.clientWidth, form.window.height - frameAllowance().height}; }

// The window is made as large as the display first, so that it covers it also where no window
// manager acts on the fullscreen request.
void SdlToolkit::toggleFullscreen() {
  if (!fullscreen_) {
    SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
    laidOutInFullscreen_ = false;
    const SDL_Rect screen = display();
    placeWindow({screen.x, screen.y}, {screen.w, screen.h});
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullscreen_ = true;
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    fullscreen_ = false;
    if (laidOutInFullscreen_)
      applyLayout();
    else
      placeWindow(windowedAt_, laidOutSize());
  }
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  wholeWindow_ = true;
}

Size SdlToolkit::imageSize() const {
  if (fullscreen_) return laidOutSize();
  Size size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

Size SdlToolkit::surfaceSize(SurfaceId surface) const {
  const Control& c = ControlOf(form, surface);
  const int border = BorderOf(surface);
  return {c.rect.width - 2 * border, c.rect.height - 2 * border};
}

// The playfield's cells are its tiles at every zoom; the preview's tiles lie off any grid. Both
// renderings' sheets are scaled for the playfield's tiles at once, so that the first F4 at a zoom
// takes no memory the game did not hold already.
SdlToolkit::Picture* SdlToolkit::drawable(SurfaceId id) {
  Picture& p = pictureOf(id);
  const Size size = surfaceSize(id);
  if (p.cells.width() != size.width || p.cells.height() != size.height) {
    const int cell = id == SurfaceId::Pict ? size.width / kColumns : ScaledSheet::kTile;
    p.cells.reset(size.width, size.height, cell);
    p.damage.addAll(size.width, size.height);
    for (ScaledSheet& sheet : sheets_) sheet.prepare(cell);
  }
  return size.width > 0 && size.height > 0 ? &p : nullptr;
}

const SDL_Surface* SdlToolkit::surface(SurfaceId id) { return drawable(id) ? pictureOf(id).shown(shownLook_) : nullptr; }

void SdlToolkit::clearSurface(SurfaceId id) {
  if (Picture* p = drawable(id)) p->cells.clear();
}

void SdlToolkit::copyTile(SurfaceId id, int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize) {
  if (Picture* p = drawable(id)) p->cells.tile(srcLeft, srcTop, dstLeft, dstTop, dstSize);
}

void SdlToolkit::showSymbols(bool on) {
  const int look = on ? kSymbols : kPlain;
  if (look == shownLook_) return;
  shownLook_ = look;
  wholeWindow_ = true;
}

void SdlToolkit::switchSymbolView() {
  showSymbols(!showingSymbols());
  if (symbolViewSwitched) symbolViewSwitched(showingSymbols());
}

void SdlToolkit::setFontSize(int points) { faces_.setPlayfieldPoints(points); }

// The same texts are measured and printed frame after frame: measured once, with their glyphs.
Size SdlToolkit::measureText(std::string_view utf8) { return printed_.ink(faces_, utf8)->measured; }

void SdlToolkit::printText(int left, int top, std::string_view utf8, uint32_t rgb) {
  Picture* p = drawable(SurfaceId::Pict);
  if (!p) return;
  p->cells.print(printed_.ink(faces_, utf8), left, top, ColorFromRgb(rgb));
}

// The local date and time as milliseconds since 1970-01-01 00:00 local, unless a clock was given.
int64_t SdlToolkit::nowMs() {
  if (clock_) return clock_->nowMs();
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The broken-down local time, which every C library has (not every one its offset from UTC);
  // the game's one thread is the only caller.
  const std::tm local = *std::localtime(&seconds);
  const sys_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  const auto time = hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec};
  return duration_cast<milliseconds>(day.time_since_epoch() + time + (now - floor<std::chrono::seconds>(now))).count();
}

uint64_t SdlToolkit::clockSeed() { return config_.seed; }

void SdlToolkit::presentIfChanged() {
  for (Picture* p : {&pict_, &picNext_}) p->shown(shownLook_);
  const auto changed = ChangedAreas(shown_, form);
  // Most ticks change nothing.
  if (!wholeWindow_ && changed && changed->empty() && pict_.damage.empty() && picNext_.damage.empty()) return;
  if (wholeWindow_ || !changed || composed_ != image()) {
    present();
    return;
  }
  std::vector<SDL_Rect> areas = *changed;
  for (SurfaceId id : {SurfaceId::Pict, SurfaceId::PicNext}) {
    const SDL_Rect place = DrawingAreaOf(form, id);
    for (SDL_Rect r : pictureOf(id).damage.rects()) {
      r.x += place.x;
      r.y += place.y;
      if (SDL_IntersectRect(&r, &place, &r)) areas.push_back(r);
    }
  }
  if (!areas.empty()) compose(areas, false);
}

void SdlToolkit::present() {
  const Size size = imageSize();
  if (image()) compose({SDL_Rect{0, 0, size.width, size.height}}, true);
}

// In a window, the image is composed in the window's own surface when it can be, so nothing is
// copied onto the screen again; otherwise in one of its own, which is shown scaled (fullscreen)
// or converted.
SDL_Surface* SdlToolkit::image() {
  const Size size = imageSize();
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!fullscreen_ && screen && screen->format->format == kWindowPixelFormat && screen->w == size.width &&
      screen->h == size.height) {
    frame_.reset();
    return screen;
  }
  if (!frame_ || frame_->w != size.width || frame_->h != size.height) frame_ = MakeSurface(size.width, size.height);
  return frame_.get();
}

void SdlToolkit::compose(const std::vector<SDL_Rect>& areas, bool whole) {
  const WindowPictures pictures{surface(SurfaceId::Pict), surface(SurfaceId::PicNext),
                                (shownLook_ == kSymbols ? art_.symbolStrip : art_.strip).get()};
  composed_ = image();
  for (const SDL_Rect& area : areas) ComposeWindow(composed_, form, pictures, faces_, area);
  shown_ = form;
  pict_.damage.clear();
  picNext_.damage.clear();
  wholeWindow_ = false;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  if (composed_ == screen) {
    SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
    return;
  }
  const ScreenPlacement place = fullscreen_ ? ScreenPlacement::Fullscreen({composed_->w, composed_->h}, {screen->w, screen->h})
                                            : ScreenPlacement::Windowed();
  std::vector<SDL_Rect> shown;
  if (whole) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    shown.push_back({0, 0, screen->w, screen->h});
  }
  for (const SDL_Rect& area : areas) {
    const SDL_Rect r = ShowOnScreen(composed_, area, screen, place);
    if (!whole && r.w > 0) shown.push_back(r);
  }
  SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

}  // namespace koromu
