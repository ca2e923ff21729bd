// No other program can destroy a window on Windows: DestroyWindow takes only the calling thread's
// own. Another program's close (Task Manager's End task, a WM_CLOSE) is the window's close, which
// SDL reports as such.
#include "sdl/destroyed_window_watch.h"

namespace koromu {

void StartDestroyedWindowWatch() {}

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window*) {}

DestroyedWindowWatch::~DestroyedWindowWatch() = default;

bool DestroyedWindowWatch::destroyed() const { return false; }

void DestroyedWindowWatch::windowToBeDestroyed() {}

}  // namespace koromu
