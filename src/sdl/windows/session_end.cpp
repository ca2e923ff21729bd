// SDL 2.26 hands neither WM_QUERYENDSESSION nor WM_ENDSESSION on, and both are sent, not posted,
// so the window's own procedure is wrapped to see them. WM_QUERYENDSESSION is left to SDL (yes);
// at WM_ENDSESSION the session does end, and the game closes before the answer.
#include "sdl/session_end.h"

#include <SDL_syswm.h>
#include <windows.h>

#include <utility>

namespace koromu {

namespace {

HWND watched = nullptr;
WNDPROC sdlProcedure = nullptr;
GameDriver* closing = nullptr;  // until the session's end closed the game once

LRESULT CALLBACK WatchSessionEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENDSESSION && wParam && closing) {
    std::exchange(closing, nullptr)->closeAsked();
    return 0;
  }
  return CallWindowProcW(sdlProcedure, window, message, wParam, lParam);
}

}  // namespace

SessionEndWatch::SessionEndWatch(SDL_Window* window, GameDriver& driver) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return;
  watched = info.info.win.window;
  closing = &driver;
  sdlProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(watched, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchSessionEnd)));
}

SessionEndWatch::~SessionEndWatch() {
  if (!watched) return;
  SetWindowLongPtrW(watched, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sdlProcedure));
  watched = nullptr;
  closing = nullptr;
}

}  // namespace koromu
