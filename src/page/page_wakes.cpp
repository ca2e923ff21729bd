/*
 * Runs the game's frames from a single browser timeout. Woken runs a frame and sets the timeout
 * for the game's next timer; an event or the page's return to view can bring the wake forward. All
 * of them go through wakeIn, which does nothing while the game is stopped, the page hidden or a
 * frame under way.
 */
#include "page/page_wakes.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

namespace koromu {

namespace {

// What the window loop acts on as it comes; the rest (the mouse, touches) waits for the next tick.
bool WakesTheGame(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    default:
      return false;
  }
}

}  // namespace

// SDL and the browser keep this pointer, so the object must stay at its address for as long as
// they may call back.
PageWakes::PageWakes(PageGame& game) : game_(game) {
  EmscriptenVisibilityChangeEvent status{};
  if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = status.hidden;
  // SDL calls a watch as it queues an event, inside the browser's own event that made it.
  SDL_AddEventWatch(&PageWakes::EventCame, this);
  emscripten_set_visibilitychange_callback(this, false, &PageWakes::VisibilityChanged);
}

void PageWakes::start() {
  // Must come before wakeIn, which returns at once while running_ is false.
  running_ = true;
  wakeIn(0);
}

void PageWakes::Woken(void* self) {
  auto& wakes = *static_cast<PageWakes*>(self);
  // This timeout has fired, so its id is cleared; otherwise wakeIn would take it for one still
  // pending.
  wakes.timeout_ = 0;
  if (!wakes.running_ || wakes.hidden_) return;
  // Events queued during the frame set no timeout of their own; the wait that frame() returns
  // decides the next wake.
  wakes.inFrame_ = true;
  const std::optional<int64_t> next = wakes.game_.frame();
  wakes.inFrame_ = false;
  if (!next) {
    wakes.running_ = false;
    return;
  }
  wakes.wakeIn(static_cast<double>(*next));
}

int PageWakes::EventCame(void* self, SDL_Event* event) {
  if (WakesTheGame(*event)) static_cast<PageWakes*>(self)->wakeIn(0);
  return 0;
}

EM_BOOL PageWakes::VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* status, void* self) {
  auto& wakes = *static_cast<PageWakes*>(self);
  wakes.hidden_ = status->hidden;
  if (wakes.hidden_)
    wakes.cancel();
  else
    wakes.wakeIn(0);
  return false;
}

void PageWakes::wakeIn(double ms) {
  if (!running_ || hidden_ || inFrame_) return;
  const double at = emscripten_get_now() + ms;
  if (timeout_ != 0) {
    // The earlier wake wins: with one due in 500 ms, a key's wakeIn(0) replaces it, while a
    // request for 800 ms leaves it.
    if (wakeAt_ <= at) return;
    cancel();
  }
  wakeAt_ = at;
  timeout_ = emscripten_set_timeout(&PageWakes::Woken, ms, this);
}

void PageWakes::cancel() {
  if (timeout_ != 0) emscripten_clear_timeout(timeout_);
  timeout_ = 0;
}

}  // namespace koromu
