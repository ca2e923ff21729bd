/*
 * Gathers bytes for tests, from a shell command's pipe or from a file, without changing them.
 */
#include "tests/sdl/command_output.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace koromu {

std::string CommandOutput(const std::string& command, int* status) {
  std::string text;
  FILE* out = popen(command.c_str(), "r");
  if (!out) {
    *status = -1;
    return text;
  }
  char buffer[4096];
  // Appending by count keeps zero bytes; reading to the end comes before pclose, which waits for
  // the command.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  *status = pclose(out);
  return text;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace koromu
