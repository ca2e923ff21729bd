// Any bytes as a script: every line is read as an event or refused with a message, and a short
// script plays through the whole game without a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "modes/script_reader.h"
#include "modes/scripted_run.h"

namespace {

constexpr int64_t kMostTicks = 3000;  // longer scripts are only read, so each input stays quick

const std::string& Folder() {
  static const std::string folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("koromu-fuzz-script-" + std::to_string(getpid()));
    std::filesystem::create_directories(path / "Dat");
    std::ofstream(path / "Dat" / "MofuStage.dat") << "3,3,3,3,6,2,1\n11,2,2,1,3,4,5\n20,8,2,1,14,3,4\n0,0,0,0,0,0,0\n";
    return path.string();
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream lines(text);
  int64_t ticks = 0;
  for (std::string line; std::getline(lines, line);) {
    try {
      const koromu::ScriptEvent event = koromu::ParseScriptLine(line);
      if (event.kind == koromu::ScriptEvent::Kind::Tick) ticks += event.ticks;
    } catch (const koromu::BadScriptLine& bad) {
      if (std::string(bad.what()).empty()) __builtin_trap();
    }
  }
  if (ticks > kMostTicks) return 0;
  koromu::RunSettings line;
  line.seed = 1;
  line.dataDir = Folder();
  line.progress = koromu::Progress{2, 1};
  line.joystick = true;
  std::istringstream script(text);
  std::ostringstream trace, errors;
  const int status = koromu::RunScript(line, Folder() + "/", script, trace, errors);
  if (status != 0 && status != 1 && status != 2) __builtin_trap();
  if (status != 0 && errors.str().empty()) __builtin_trap();
  return 0;
}
