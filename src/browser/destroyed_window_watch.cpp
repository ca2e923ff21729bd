// The page's canvas is the page's own: no other client can take it away.
#include "sdl/destroyed_window_watch.h"

namespace koromu {

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window*) {}

DestroyedWindowWatch::~DestroyedWindowWatch() = default;

bool DestroyedWindowWatch::destroyed() const { return false; }

void DestroyedWindowWatch::windowToBeDestroyed() {}

}  // namespace koromu
