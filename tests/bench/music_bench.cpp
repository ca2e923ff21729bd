// What a change of track costs the game thread, on SDL's disk audio driver: the old track closed,
// the next opened and played from its start and its status asked, as the game's music timer does,
// a game tick apart so that the audio thread plays each one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "sdl/sound_devices.h"

namespace koromu {
namespace {

std::string TrackCommand(int n) {
  return std::string("open \"") + KOROMU_SOURCE_DIR + "/Dat/Mofu" + std::to_string(n) + ".mid\" type sequencer alias Midi";
}

void ChangeOfTrack(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  SoundDevices devices;
  std::string reply;
  devices.sendMciString(TrackCommand(0), nullptr, 0);
  int track = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    state.ResumeTiming();
    devices.sendMciString("close Midi", nullptr, 0);
    track = (track + 1) % 8;
    devices.sendMciString(TrackCommand(track), nullptr, 0);
    devices.sendMciString("play Midi from 0", &reply, 16);
    devices.sendMciString("status Midi mode", &reply, 16);
  }
  if (reply != "playing") state.SkipWithError(("the track is " + reply).c_str());
}

BENCHMARK(ChangeOfTrack)->Unit(benchmark::kMicrosecond)->Iterations(80);

}  // namespace
}  // namespace koromu
