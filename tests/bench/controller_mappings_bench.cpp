// What a gamecontrollerdb.txt at its size limit costs the window's start: the file read, and the
// first tick's look at the pad plugged in, whose mapping is the file's last line. Every line is
// a mapping for this platform with a pad of its own, as short as a line can be, so that 4 MiB
// holds as many as it can.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "sdl/controller_mappings.h"
#include "sdl/joystick_device.h"
#include "tests/core/memory_files.h"

namespace koromu {
namespace {

std::string Mapping(const std::string& guid, const std::string& name) { return guid + "," + name + ",a:b0,platform:Linux,\n"; }

// `bytes` of mappings for pads that are not there, then one for `pad`.
std::string MappingsFile(size_t bytes, const std::string& pad) {
  const std::string last = Mapping(pad, "Plugged pad");
  std::string text;
  for (unsigned n = 0;; ++n) {
    char guid[33];
    std::snprintf(guid, sizeof guid, "03000000%08x0000%08x0000", n * 2654435761u, n);
    const std::string line = Mapping(guid, "P" + std::to_string(n));
    if (text.size() + line.size() + last.size() > bytes) break;
    text += line;
  }
  return text + last;
}

void PadMappingsAtStart(benchmark::State& state) {
  test::MemoryFiles files;
  std::ostringstream errors;
  bool mapped = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
      state.SkipWithError("SDL's game controllers did not start");
      break;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.naxes = 2;
    desc.nbuttons = 2;
    desc.name = "Plugged pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::string(4, '0').copy(guid + 4, 4);  // as mapping files write it, without the name's checksum
    files.contents["gamecontrollerdb.txt"] = MappingsFile(static_cast<size_t>(state.range(0)) << 20, guid);
    {
      JoystickDevice device;
      JoyInfoEx info;
      state.ResumeTiming();
      device.useMappings(ControllerMappings(files, "gamecontrollerdb.txt", errors));
      device.getPosEx(0, info);
      state.PauseTiming();
      mapped = SDL_IsGameController(index);
    }
    SDL_JoystickDetachVirtual(index);
    SDL_Quit();
    if (!mapped) break;
    state.ResumeTiming();
  }
  if (!mapped) state.SkipWithError("the file's last line did not map the pad");
  if (!errors.str().empty()) state.SkipWithError(errors.str().c_str());
}

BENCHMARK(PadMappingsAtStart)->ArgName("MiB")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace koromu
