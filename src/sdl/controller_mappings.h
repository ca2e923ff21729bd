#pragma once
// Pad mappings the player keeps beside the progress file, in the format of the community's
// gamecontrollerdb.txt, on top of SDL's own and those of SDL_GAMECONTROLLERCONFIG.
#include <SDL.h>

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "toolkit/files.h"

namespace koromu {

inline constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";

// The file's mappings for this platform, handed to SDL a pad at a time. SDL walks its whole list
// of mappings for every one added, so the tens of thousands of lines a large file holds would
// take seconds at the start, while a pad only needs the lines that name it.
class ControllerMappings {
 public:
  ControllerMappings() = default;  // none
  // Reads the file and passes over the lines for other platforms. A missing file has no lines;
  // one that cannot be read, or lines that are no mapping SDL can use (a line naming no
  // platform among them), are said once on `errors`, and the other lines apply. SDL's game
  // controller support must be started: the lines SDL applies to any pad ("default",
  // "xinput") are added at once.
  ControllerMappings(Files& files, const std::string& path, std::ostream& errors);

  // Adds to SDL, in the file's order, the lines that may map the pad with this GUID and are not
  // added yet: before SDL is asked whether it is a game controller.
  void addFor(const SDL_JoystickGUID& pad);

 private:
  using PadKey = std::array<Uint8, sizeof(SDL_JoystickGUID)>;
  static PadKey KeyOf(SDL_JoystickGUID guid);

  struct Waiting {
    PadKey pad;
    std::string line;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace koromu
