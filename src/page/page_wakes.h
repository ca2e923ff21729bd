#pragma once
// When the browser runs the page's game: at its next timer and at once when input comes, not at
// every frame the browser draws, so an idle page costs what a 30 ms timer does; never while the
// tab is hidden, where the game stays frozen until it shows again.
#include <SDL.h>
#include <emscripten/html5.h>

#include "page/page_game.h"

namespace koromu {

class PageWakes {
 public:
  explicit PageWakes(PageGame& game);
  PageWakes(const PageWakes&) = delete;
  PageWakes& operator=(const PageWakes&) = delete;

  // The game has (re)started: it runs now and then as its timers and input ask, until it stops.
  void start();

 private:
  static void Woken(void* self);
  static int EventCame(void* self, SDL_Event* event);
  static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* status, void* self);
  // The game runs in `ms` milliseconds, or sooner when it already would.
  void wakeIn(double ms);
  void cancel();

  PageGame& game_;
  bool running_ = false;
  bool hidden_ = false;
  bool inFrame_ = false;  // what comes while the game runs is its own doing, handled by that run
  long timeout_ = 0;   // the browser's timeout that runs the game next; 0 when none is set
  double wakeAt_ = 0;  // when it fires, on the page's clock
};

}  // namespace koromu
