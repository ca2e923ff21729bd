// What the kernel counts for a running process, read from /proc.
#pragma once
#include <sys/types.h>

#include <optional>

namespace koromu {

struct ProcessUsage {
  long peakResidentKb = 0;  // VmHWM: the most memory the process has held at once
  double cpuSeconds = 0;    // user and system time together
};

// Nothing when the process is gone.
std::optional<ProcessUsage> ReadProcessUsage(pid_t pid);

}  // namespace koromu
