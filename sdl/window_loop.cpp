#include "sdl/window_loop.h"

#include <algorithm>

#include "sdl/key_mapping.h"
#include "toolkit/timer_schedule.h"

namespace koromu {

namespace {

class WindowLoop {
 public:
  WindowLoop(Game& game, SdlToolkit& tk, GameDriver& driver) : game_(game), tk_(tk), driver_(driver) {}

  void run() {
    tick_.start(now());
    followMusicTimer();
    while (!tk_.closed()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(WaitUntilDue(now(), nextDeadline())))) {
        do {
          handle(event);
        } while (!tk_.closed() && SDL_PollEvent(&event));
      }
      tk_.keepSoundUp(static_cast<uint64_t>(now()));
      if (!tk_.closed() && tick_.due(now())) {
        driver_.tickDue();
        tick_.advance(now());
        afterHandler();
      }
      if (!tk_.closed() && musicRunning_ && music_.due(now())) {
        game_.TimBgm_Timer();
        music_.advance(now());
        afterHandler();
      }
    }
  }

 private:
  static int64_t now() { return static_cast<int64_t>(SDL_GetTicks64()); }

  int64_t nextDeadline() const {
    return musicRunning_ ? std::min(tick_.deadline(), music_.deadline()) : tick_.deadline();
  }

  // The music timer starts counting its 100 ms when the game enables it.
  void followMusicTimer() {
    if (tk_.musicTimerEnabled && !musicRunning_) music_.start(now());
    musicRunning_ = tk_.musicTimerEnabled;
  }

  void afterHandler() {
    followMusicTimer();
    if (!tk_.closed()) tk_.presentIfChanged();
  }

  // The window's own keys, which never reach the game: F11 fullscreen, F4 the symbol view.
  bool windowKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11) {
      if (!key.repeat) tk_.toggleFullscreen();
    } else if (key.keysym.sym == SDLK_F4) {
      if (!key.repeat) tk_.switchSymbolView();
    } else {
      return false;
    }
    return true;
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
        if (windowKey(event.key)) {
          tk_.presentIfChanged();
        } else if (const int key = VirtualKeyFor(event.key.keysym.sym, event.key.keysym.scancode)) {
          driver_.keyPressed(static_cast<int16_t>(key));
          afterHandler();
        }
        break;
      case SDL_QUIT:
        driver_.closeAsked();
        break;
      case SDL_AUDIODEVICEREMOVED:
        // 0 is a device nobody opened; the mixer's output is the only device the game opens.
        if (event.adevice.which != 0 && !event.adevice.iscapture) tk_.soundDeviceRemoved();
        break;
      case SDL_WINDOWEVENT:
        tk_.windowChanged();
        // A repaint the window system asks for shows what is retained; no game code runs.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          tk_.present();
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) driver_.closeAsked();
        break;
      default:
        break;
    }
  }

  Game& game_;
  SdlToolkit& tk_;
  GameDriver& driver_;
  TimerSchedule tick_{30};
  TimerSchedule music_{100};
  bool musicRunning_ = false;
};

}  // namespace

void RunUntilClosed(Game& game, SdlToolkit& tk, GameDriver& driver) { WindowLoop(game, tk, driver).run(); }

}  // namespace koromu
