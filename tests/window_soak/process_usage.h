// What the kernel counts for a running process, read from /proc.
#pragma once
#include <sys/types.h>

#include <optional>

namespace koromu {

struct ProcessUsage {
  // Resident memory of the process's own: private and file-backed pages. Shared memory is left
  // out: under X it is the window's image, shared with the server and sized by the window, and
  // the kernel's own peak figure (VmHWM) follows it up and down with the zoom.
  long ownResidentKb = 0;
  int threads = 0;
  double cpuSeconds = 0;    // user and system time together
};

// Nothing when the process is gone.
std::optional<ProcessUsage> ReadProcessUsage(pid_t pid);

}  // namespace koromu
