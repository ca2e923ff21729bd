#include "tests/window_soak/process_usage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace koromu {

namespace {

// The own resident size and the thread count, from the status file.
std::optional<ProcessUsage> MemoryAndThreads(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long anonymous = -1, file = -1, threads = -1;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("RssAnon:", 0) == 0) anonymous = std::stol(line.substr(8));
    if (line.rfind("RssFile:", 0) == 0) file = std::stol(line.substr(8));
    if (line.rfind("Threads:", 0) == 0) threads = std::stol(line.substr(8));
  }
  if (anonymous < 0 || file < 0 || threads < 0) return std::nullopt;
  return ProcessUsage{anonymous + file, static_cast<int>(threads), 0};
}

std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  // The program's name comes in parentheses and may hold blanks; the fields after it are
  // state, then ten more before utime and stime.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skipped;
  for (int i = 0; i < 11; ++i) fields >> skipped;
  unsigned long long user = 0, system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

std::optional<ProcessUsage> ReadProcessUsage(pid_t pid) {
  auto usage = MemoryAndThreads(pid);
  const auto cpu = CpuSeconds(pid);
  if (!usage || !cpu) return std::nullopt;
  usage->cpuSeconds = *cpu;
  return usage;
}

}  // namespace koromu
