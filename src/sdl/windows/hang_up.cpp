// A console program's console closed, or the user logging off or shutting down while it runs:
// Windows asks the program on a thread of its own and ends it once the handler returns, so the
// handler waits there for the window loop to take the close and the program to end, as long as
// Windows allows (five seconds for a closed console).
#include "sdl/hang_up.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace koromu {

namespace {

std::atomic<bool> hungUp{false};
HANDLE ended = nullptr;  // set as the program ends

BOOL WINAPI OnConsoleEnd(DWORD event) {
  if (event != CTRL_CLOSE_EVENT && event != CTRL_LOGOFF_EVENT && event != CTRL_SHUTDOWN_EVENT) return FALSE;
  hungUp = true;
  WaitForSingleObject(ended, 4500);
  return TRUE;
}

}  // namespace

void CatchHangUp() {
  if (ended) return;
  ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atexit([] { SetEvent(ended); });
  SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
}

bool TakeHangUp() { return hungUp.exchange(false); }

}  // namespace koromu
