#include "sdl/controller_mappings.h"

#include <SDL.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "toolkit/printable.h"

namespace koromu {

namespace {

constexpr size_t kLinesNamed = 10;  // a message names this many skipped lines at most
// The community's file of every known pad is well under 1 MiB.
constexpr size_t kMostBytes = 4 << 20;

// The value of the line's "platform:" field.
std::optional<std::string> PlatformOf(const std::string& line) {
  static constexpr std::string_view kField = "platform:";
  const size_t at = line.find(kField);
  if (at == std::string::npos) return std::nullopt;
  const size_t from = at + kField.size();
  return line.substr(from, line.find(',', from) - from);
}

bool ThisPlatform(const std::string& platform) {
  return SDL_strcasecmp(platform.c_str(), SDL_GetPlatform()) == 0;
}

}  // namespace

void AddControllerMappings(Files& files, const std::string& path, std::ostream& errors) {
  const FileRead file = files.read(path, kMostBytes + 1);
  if (file.missing()) return;
  if (!file.bytes || file.bytes->size() > kMostBytes) {
    errors << "koromu: cannot read the pad mappings " << Printable(path) << ": "
           << (file.bytes ? "the file is larger than 4 MiB" : file.failure) << "\n";
    return;
  }
  std::vector<std::string> skipped;
  std::istringstream lines(*file.bytes);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::optional<std::string> platform = PlatformOf(line);
    if (!platform)
      skipped.push_back(std::to_string(number) + " (no platform: field)");
    else if (ThisPlatform(*platform) && SDL_GameControllerAddMapping(line.c_str()) < 0)
      skipped.push_back(std::to_string(number));
  }
  if (skipped.empty()) return;
  errors << "koromu: the pad mappings " << Printable(path) << ": skipped line" << (skipped.size() > 1 ? "s " : " ");
  for (size_t i = 0; i < skipped.size() && i < kLinesNamed; ++i) errors << (i ? ", " : "") << skipped[i];
  if (skipped.size() > kLinesNamed) errors << " and " << skipped.size() - kLinesNamed << " more";
  errors << ", which SDL cannot use as mappings; the other lines apply\n";
}

}  // namespace koromu
