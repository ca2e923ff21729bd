#include "sdl/process_ends.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include "sdl/hang_up.h"

namespace koromu {

namespace {

pid_t programPid = 0;

// SDL shows the message box from a child process; it must not outlive the program.
void EndWithTheProgram() {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != programPid) _exit(1);  // the program ended before the line above
}

}  // namespace

void PrepareForEndsFromOutside() {
  CatchHangUp();
  std::signal(SIGPIPE, SIG_IGN);
}

// SDL's own handlers, and the hang-up's, only note the signal for the window loop. An ignored
// hang-up stays ignored.
void EndOnSignalsWhileTheMessageIsShown() {
  struct sigaction action {}, hangUp {};
  action.sa_handler = [](int) { _exit(1); };
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, nullptr, &hangUp);
  if (hangUp.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
  programPid = getpid();
  pthread_atfork(nullptr, nullptr, EndWithTheProgram);
}

}  // namespace koromu
