#pragma once
// Pad mappings the player keeps beside the progress file, in the format of the community's
// gamecontrollerdb.txt, on top of SDL's own and those of SDL_GAMECONTROLLERCONFIG.
#include <iosfwd>
#include <string>

#include "toolkit/files.h"

namespace koromu {

inline constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";

// Adds the file's mappings for this platform, as SDL_GameControllerAddMappingsFromFile does, and
// passes over those for other platforms. A missing file adds nothing; one that cannot be read,
// or lines that are no mapping SDL can use (a line naming no platform among them), are said once
// on `errors`, and the other lines apply. SDL's game controller support must be started.
void AddControllerMappings(Files& files, const std::string& path, std::ostream& errors);

}  // namespace koromu
