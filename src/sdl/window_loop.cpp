#include "sdl/window_loop.h"

#include <algorithm>
#include <limits>

#include "game/key_codes.h"
#include "sdl/hang_up.h"
#include "sdl/save_at_exit.h"
#include "sdl/session_end.h"

namespace koromu {

WindowLoop::WindowLoop(Game& game, SdlToolkit& tk, GameDriver& driver, const KeyMap& keys)
    : game_(game), tk_(tk), driver_(driver), keys_(keys) {
  tick_.start(now());
  devicesWatch_.start(now());
  followMusicTimer();
}

void WindowLoop::step(int64_t waitLimitMs) {
  if (tk_.closed()) return;
  SDL_Event event;
  const int64_t wait = std::min(waitLimitMs, WaitUntilDue(now(), tick_.deadline()));
  if (SDL_WaitEventTimeout(&event, static_cast<int>(wait))) {
    do {
      handle(event);
    } while (!tk_.closed() && SDL_PollEvent(&event));
  }
  if (!tk_.closed() && (TakeHangUp() || tk_.destroyedFromOutside())) driver_.closeAsked();
  const int64_t woke = now();
  if (devicesWatch_.due(woke)) {
    tk_.keepSoundUp(static_cast<uint64_t>(woke));
    tk_.joystickDevice().lookForPads();
    devicesWatch_.advance(woke);
  }
  if (!tk_.closed() && tick_.due(woke)) {
    driver_.tickDue();
    tick_.advance(now());  // after the handler, however long it took
    followMusicTimer();
  }
  // The music timer is never waited for alone: it runs at the last pass before it is due when
  // the next tick would come after it, so the loop wakes only for the ticks and input.
  if (!tk_.closed() && musicRunning_ && music_.deadline() <= tick_.deadline()) {
    game_.TimBgm_Timer();
    music_.advance(woke);
    followMusicTimer();
  }
  // Once for all that the pass's handlers drew.
  if (!tk_.closed()) tk_.presentIfChanged();
}

int64_t WindowLoop::now() { return static_cast<int64_t>(SDL_GetTicks64()); }

// The music timer starts counting its 100 ms when the game enables it.
void WindowLoop::followMusicTimer() {
  if (tk_.musicTimerEnabled && !musicRunning_) music_.start(now());
  musicRunning_ = tk_.musicTimerEnabled;
}

// The window's own keys, which never reach the game: F11 fullscreen, F4 the symbol view.
bool WindowLoop::windowKey(int key, bool repeat) {
  if (key == VK_F11) {
    if (!repeat) tk_.toggleFullscreen();
  } else if (key == VK_F4) {
    if (!repeat) tk_.switchSymbolView();
  } else {
    return false;
  }
  return true;
}

void WindowLoop::keyPressed(int key) {
  driver_.keyPressed(static_cast<int16_t>(key));
  followMusicTimer();
}

void WindowLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (const int key = keys_.virtualKeyFor(event.key.keysym))
        if (!windowKey(key, event.key.repeat)) keyPressed(key);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // The pad is read in the background too, but its keys are the window's like the keyboard's.
      if (SDL_GetKeyboardFocus() == tk_.window())
        if (const int key = tk_.joystickDevice().keyFor(event.cbutton)) keyPressed(key);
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

void RunUntilClosed(Game& game, SdlToolkit& tk, GameDriver& driver, const KeyMap& keys) {
  const SaveAtExit saveIfEndedFromOutside(game);
  const SessionEndWatch closeAtSessionEnd(tk.window(), driver);
  WindowLoop loop(game, tk, driver, keys);
  while (!tk.closed()) loop.step(std::numeric_limits<int>::max());
}

}  // namespace koromu
