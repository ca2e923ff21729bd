#include "sdl/controller_mappings.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>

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

// SDL takes a line as GUID, name and mapping, and refuses one without the commas between them.
bool SdlCanUse(const std::string& line) { return std::count(line.begin(), line.end(), ',') >= 2; }

// The names SDL gives a mapping for any pad in place of a GUID.
bool ForAnyPad(const std::string& guid) {
  return SDL_strcasecmp(guid.c_str(), "default") == 0 || SDL_strcasecmp(guid.c_str(), "xinput") == 0;
}

}  // namespace

ControllerMappings::ControllerMappings(Files& files, const std::string& path, std::ostream& errors) {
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
    if (!platform) {
      skipped.push_back(std::to_string(number) + " (no platform: field)");
    } else if (ThisPlatform(*platform)) {
      const std::string guid = line.substr(0, line.find(','));
      if (!SdlCanUse(line) || (ForAnyPad(guid) && SDL_GameControllerAddMapping(line.c_str()) < 0))
        skipped.push_back(std::to_string(number));
      else if (!ForAnyPad(guid))
        waiting_.push_back({KeyOf(SDL_JoystickGetGUIDFromString(guid.c_str())), std::move(line)});
    }
  }
  if (skipped.empty()) return;
  errors << "koromu: the pad mappings " << Printable(path) << ": skipped line" << (skipped.size() > 1 ? "s " : " ");
  for (size_t i = 0; i < skipped.size() && i < kLinesNamed; ++i) errors << (i ? ", " : "") << skipped[i];
  if (skipped.size() > kLinesNamed) errors << " and " << skipped.size() - kLinesNamed << " more";
  errors << ", which SDL cannot use as mappings; the other lines apply\n";
}

// What of a GUID SDL may match a mapping by: the pad's bus, vendor and product, or its name, but
// neither the checksum of its name (bytes 2 and 3) nor, for a pad with a vendor and product, its
// version (bytes 12 and 13), so a key holds every line SDL could choose for the pad.
ControllerMappings::PadKey ControllerMappings::KeyOf(SDL_JoystickGUID guid) {
  PadKey key;
  std::copy(std::begin(guid.data), std::end(guid.data), key.begin());
  for (const size_t loose : {2, 3, 12, 13}) key[loose] = 0;
  return key;
}

void ControllerMappings::addFor(const SDL_JoystickGUID& pad) {
  const PadKey key = KeyOf(pad);
  const auto forPad = [&key](const Waiting& waiting) { return waiting.pad == key; };
  for (const Waiting& waiting : waiting_)
    if (forPad(waiting)) SDL_GameControllerAddMapping(waiting.line.c_str());  // only fails when out of memory
  std::erase_if(waiting_, forPad);
}

}  // namespace koromu
