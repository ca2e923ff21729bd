#pragma once
// Another client may destroy the window (`xdotool windowclose`, a session clearing away its
// clients). That is a close, not a lost display; but under X11 every request the program still
// makes of the window comes back as an error, and Xlib's default for an error is to print it
// and end the program. A DestroyedWindowWatch tells when the window is gone, from the window
// system's notice or from the first such error, and those errors are taken without a word.
#include <SDL.h>

namespace koromu {

// The window's program, before SDL starts its video: Xlib's error handler and SDL's event filter
// for the rest of the program's life. SDL puts back the handler it found as it closes its
// connections, and the last errors about the window come then. Without it a watch watches nothing.
void StartDestroyedWindowWatch();

class DestroyedWindowWatch {
 public:
  // Does nothing where the window is not an X11 window.
  explicit DestroyedWindowWatch(SDL_Window* window);
  ~DestroyedWindowWatch();
  DestroyedWindowWatch(const DestroyedWindowWatch&) = delete;
  DestroyedWindowWatch& operator=(const DestroyedWindowWatch&) = delete;

  bool destroyed() const;
  // Just before SDL destroys the window.
  void windowToBeDestroyed();
};

}  // namespace koromu
