#include "tests/window_soak/process_usage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace koromu {

namespace {

std::optional<long> PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return std::nullopt;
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
  const auto peak = PeakResidentKb(pid);
  const auto cpu = CpuSeconds(pid);
  if (!peak || !cpu) return std::nullopt;
  return ProcessUsage{*peak, *cpu};
}

}  // namespace koromu
