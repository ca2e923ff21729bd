// Any bytes as the progress file: the start-up read takes the documented fallback for what it
// cannot use and always leaves a continue stage 0..255 and a zoom of 1 or 2.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/game.h"
#include "headless/headless_toolkit.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("koromu-fuzz-progress-" + std::to_string(getpid()));
    std::filesystem::create_directories(path / "Dat");
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(Folder() / "Dat" / "Mofu.dat", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  koromu::HeadlessToolkit tk({Folder().string() + "/", 1, false});
  koromu::Game game(tk);
  game.AppDir = Folder().string() + "/";
  game.Zoom = 1;
  game.ReadProgress();
  if (game.ContinueStage < 0 || game.ContinueStage > 255 || (game.Zoom != 1 && game.Zoom != 2)) __builtin_trap();
  return 0;
}
