#include "tests/sdl/command_output.h"

#include <cstdio>

namespace koromu {

std::string CommandOutput(const std::string& command, int* status) {
  std::string text;
  FILE* out = popen(command.c_str(), "r");
  if (!out) {
    *status = -1;
    return text;
  }
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  *status = pclose(out);
  return text;
}

}  // namespace koromu
