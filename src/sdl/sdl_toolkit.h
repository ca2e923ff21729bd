#pragma once
// The real window: one fixed-size SDL window whose drawing area is composed from the form and
// the two retained drawing surfaces, with SDL2_mixer sound, the SDL joystick and the real clock.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdl/artwork.h"
#include "sdl/cell_picture.h"
#include "sdl/damage.h"
#include "sdl/destroyed_window_watch.h"
#include "sdl/joystick_device.h"
#include "sdl/printed_text.h"
#include "sdl/scaled_sheet.h"
#include "sdl/screen_placement.h"
#include "sdl/sound_devices.h"
#include "sdl/text_faces.h"
#include "toolkit/toolkit.h"
#include "toolkit/virtual_clock.h"

namespace koromu {

class SdlToolkit : public Toolkit {
 public:
  struct Config {
    std::string programFolder;     // ends with a separator
    uint64_t seed = 0;
  };
  // Needs SDL video and SDL_ttf initialised; throws std::runtime_error when no window can be made.
  SdlToolkit(Config config, Artwork artwork);
  ~SdlToolkit() override;
  SdlToolkit(const SdlToolkit&) = delete;
  SdlToolkit& operator=(const SdlToolkit&) = delete;

  // A classic fixed-single frame (3 pixels each side, a 25-pixel caption): the layout's fixed
  // extra height assumes it, so the drawing area comes out as designed whatever the window
  // manager's own decorations are; the outside rectangle is placed as if framed by it.
  static constexpr int kFrameSide = 3, kFrameCaption = 25;

  Size screenSize() const override;
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }
  Size frameAllowance() const override { return {2 * kFrameSide, kFrameCaption + 2 * kFrameSide}; }
  void showWindow() override;
  void applyLayout() override;
  void focusPict() override {}  // the playfield is the only control that takes keys
  void closeWindow() override {
    closed_ = true;
    note("exit");
  }
  std::string programFolder() const override { return config_.programFolder; }

  Size surfaceSize(SurfaceId surface) const override;
  void clearSurface(SurfaceId surface) override;
  void copyTile(SurfaceId surface, int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize) override;
  void setFontSize(int points) override;
  Size measureText(std::string_view utf8) override;
  void printText(int left, int top, std::string_view utf8, uint32_t rgb) override;

  void playSound(const std::string& path, uint32_t flags) override { sound_.playSound(path, flags); }
  // The audio device reported gone; and, often, the device kept up (see SoundDevices).
  void soundDeviceRemoved() { sound_.deviceRemoved(); }
  void keepSoundUp(uint64_t nowMs) { sound_.keepUp(nowMs); }
  int sendMciString(const std::string& command, std::string* reply, int replyLength) override {
    return sound_.sendMciString(command, reply, replyLength);
  }

  int joySetCapture(int joystick, int periodMs, bool changedOnly) override {
    return joystickPort_->setCapture(joystick, periodMs, changedOnly);
  }
  void joyReleaseCapture(int joystick) override { joystickPort_->releaseCapture(joystick); }
  int joyGetPosEx(int joystick, JoyInfoEx& info) override { return joystickPort_->getPosEx(joystick, info); }
  // The game reads `port` from now on instead of the device (a replay's joystick, a recording's watch).
  void useJoystick(JoystickPort& port) { joystickPort_ = &port; }
  JoystickDevice& joystickDevice() { return joystick_; }

  int64_t nowMs() override;
  // The game reads `clock` from now on instead of the real one (a replay's).
  void useClock(const VirtualClock& clock) { clock_ = &clock; }
  uint64_t clockSeed() override;
  void note(std::string_view what) override {
    if (keepNotes) notes.emplace_back(what);
  }
  // What events send outside, kept for a trace of the window's game.
  bool keepNotes = false;
  std::vector<std::string> notes;

  bool closed() const { return closed_; }
  // Another client destroyed the window: the game is to be closed as the window manager's close would.
  bool destroyedFromOutside() const { return destroyedWatch_ && destroyedWatch_->destroyed(); }
  // Composes and shows the parts of the window that were drawn in or whose controls changed
  // since the last time; all of it after a layout or when its size changed.
  void presentIfChanged();
  // Composes and shows the whole window as it stands (a repaint the window system asked for).
  void present();
  // The window system reported a change of the window (mapped, moved, frame set).
  void windowChanged();

  // Fullscreen and back (F11): the window image scaled on black, the pointer hidden. A layout
  // meanwhile is kept for the window it returns to.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

  // Every drawing is kept for two renderings, the plain one and one whose colours wear their
  // symbols (F4); this only chooses which is drawn and shown, so switching runs no game code.
  void showSymbols(bool on);
  bool showingSymbols() const { return shownLook_ == kSymbols; }
  // F4: the other rendering, then symbolViewSwitched (where the window game keeps the choice).
  void switchSymbolView();
  std::function<void(bool symbols)> symbolViewSwitched;

  SDL_Window* window() const { return window_; }
  // The shown rendering as drawn so far; null while the layout gives it no size.
  const SDL_Surface* surface(SurfaceId id);
  const SDL_Surface* frame() const { return composed_; }  // the window's image as last presented

 private:
  static constexpr int kPlain = 0, kSymbols = 1;

  // A drawing surface of either rendering, with what changed since the last present (in its own
  // pixels).
  struct Picture {
    explicit Picture(std::array<ScaledSheet*, kLooks> sheets) : cells(sheets) {}
    SDL_Surface* shown(int look) { return cells.pixels(look, damage); }
    CellPicture cells;
    Damage damage;
  };
  Picture& pictureOf(SurfaceId id) { return id == SurfaceId::Pict ? pict_ : picNext_; }
  Picture* drawable(SurfaceId id);  // with its surfaces at the size the form gives it now
  SDL_Rect display() const;  // the bounds of the display the window is on
  void placeWindow(SDL_Point at, Size size);  // the drawing area's place and size on the screen
  Size laidOutSize() const;                   // of the drawing area, as the form lays it out
  Size imageSize() const;  // of the window's drawing area, also while the screen shows it scaled
  SDL_Surface* image();  // where the window's image is composed, at its size
  // Composes these areas (in the image's pixels) and shows them; `whole` also clears the screen.
  void compose(const std::vector<SDL_Rect>& areas, bool whole);

  Config config_;
  Artwork art_;
  ScaledSheet sheets_[kLooks];
  SDL_Window* window_ = nullptr;
  std::optional<DestroyedWindowWatch> destroyedWatch_;
  TextFaces faces_;
  PrintedText printed_;
  SoundDevices sound_;
  JoystickDevice joystick_;
  JoystickPort* joystickPort_ = &joystick_;
  const VirtualClock* clock_ = nullptr;  // the real clock while none
  Picture pict_{{&sheets_[kPlain], &sheets_[kSymbols]}}, picNext_{{&sheets_[kPlain], &sheets_[kSymbols]}};
  SurfacePtr frame_;                  // the image where the window's surface cannot hold it
  SDL_Surface* composed_ = nullptr;  // the one last composed
  Form shown_;
  bool wholeWindow_ = true;
  int shownLook_ = kPlain;
  bool fullscreen_ = false;
  bool compositorPlaces_ = false;  // Wayland's: the window is never placed, its fixed size declared
  bool laidOutInFullscreen_ = false;
  SDL_Point windowedAt_{};  // where the window stood before fullscreen
  bool closed_ = false;
  bool placedBeforeFrameKnown_ = false;
  SDL_Point placedAt_{};  // the last placement, to do again once the frame is known
  Size placedSize_;
};

}  // namespace koromu
