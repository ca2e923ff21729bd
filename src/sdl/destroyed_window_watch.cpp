#include "sdl/destroyed_window_watch.h"

#include <SDL_syswm.h>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace koromu {

namespace {

// Xlib's error handler and SDL's event filter are one for the whole process, and there is one
// window. Its id stays known once it is gone, for the errors SDL's connections report as they
// close.
struct Watched {
  bool started = false;
  XErrorHandler otherErrors = nullptr;
  Display* display = nullptr;
  Window window = 0;
  bool destroyed = false;
};
Watched watched;

// Any of SDL's connections: the one it wakes its event wait through names the window too.
int TakeErrorsAboutTheWindow(Display* display, XErrorEvent* error) {
  if (watched.window && error->resourceid == watched.window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    watched.destroyed = true;
    return 0;
  }
  return watched.otherErrors ? watched.otherErrors(display, error) : 0;
}

// The window system's events are looked at as SDL posts them, and none is posted: SDL would wake
// its event wait for each through the window, and the wake-up is an event of its own.
int NoticeDestruction(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  if (event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watched.window) watched.destroyed = true;
  }
  return 0;
}

}  // namespace

void StartDestroyedWindowWatch() {
  if (watched.started) return;
  watched.started = true;
  watched.otherErrors = XSetErrorHandler(TakeErrorsAboutTheWindow);
  SDL_SetEventFilter(NoticeDestruction, nullptr);
}

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!watched.started || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched.display = info.info.x11.display;
  watched.window = info.info.x11.window;
  watched.destroyed = false;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

DestroyedWindowWatch::~DestroyedWindowWatch() {
  if (watched.display) SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

bool DestroyedWindowWatch::destroyed() const { return watched.destroyed; }

// SDL hides a window it takes for shown before it destroys it, and waits for the window system to
// say it is unmapped, which it never says of a window already gone: it is said in its place.
void DestroyedWindowWatch::windowToBeDestroyed() {
  if (!watched.destroyed) return;
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = watched.display;
  unmapped.xunmap.event = unmapped.xunmap.window = watched.window;
  XPutBackEvent(watched.display, &unmapped);
}

}  // namespace koromu
