/*
 * Turns SIGHUP into a flag that TakeHangUp polls and clears, so signals arriving between two calls
 * count as one.
 */
#include "sdl/hang_up.h"

#include <csignal>

namespace koromu {

namespace {

volatile std::sig_atomic_t hungUp = 0;

}  // namespace

void CatchHangUp() {
  struct sigaction action {}, old {};
  sigaction(SIGHUP, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;
  action.sa_handler = [](int) { hungUp = 1; };
  sigaction(SIGHUP, &action, nullptr);
}

bool TakeHangUp() {
  if (!hungUp) return false;
  hungUp = 0;
  return true;
}

}  // namespace koromu
