// What a change of track costs the game thread, on SDL's disk audio driver: the old track closed,
// the next opened and played from its start and its status asked, as the game's music timer does,
// a game tick apart so that the audio thread plays each one. And what the synthesiser's settings
// cost: the title's track synthesised with the window's settings, and with one of them changed.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdl/music_synth.h"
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

struct SettingChanged {
  const char* name;
  std::optional<SynthSetting> setting;  // none: the window's own
  int framesPerSecond = kMusicFramesPerSecond;
  std::optional<int> interpolation = std::nullopt;  // on every channel; none: the window's
};

const SettingChanged kChanges[] = {
    {"the window's settings", std::nullopt},
    {"reverb off", SynthSetting{"synth.reverb.active", "0"}},
    {"chorus off", SynthSetting{"synth.chorus.active", "0"}},
    {"chorus of one voice", SynthSetting{"synth.chorus.nr", "1"}},
    {"16 voices at most", SynthSetting{"synth.polyphony", "16"}},
    {"linear interpolation everywhere", std::nullopt, kMusicFramesPerSecond, FLUID_INTERP_LINEAR},
    {"4th-order interpolation everywhere", std::nullopt, kMusicFramesPerSecond, FLUID_INTERP_4THORDER},
    {"32 kHz", std::nullopt, 32000},
    {"22.05 kHz", std::nullopt, 22050},
};

// The title's track, rendered as the mixer's music hook asks for it: 1024 frames at a time until
// the player is done. The counters: CPU time per second of music, in % of a core, and the track
// as heard (from its first sample above the silence to its last), long and loud.
void SynthesisedTrack(benchmark::State& state) {
  const SettingChanged& change = kChanges[state.range(0)];
  state.SetLabel(change.name);
  std::ifstream in(KOROMU_SOURCE_DIR "/Dat/Mofu0.mid", std::ios::binary);
  const std::string midi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", change.framesPerSecond);
  for (const SynthSetting& setting : kSynthSettings) ApplySynthSetting(settings, setting);
  if (change.setting) ApplySynthSetting(settings, *change.setting);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (fluid_synth_sfload(synth, "/usr/share/sounds/sf2/TimGM6mb.sf2", 1) == FLUID_FAILED) {
    state.SkipWithError("no soundfont");
    return;
  }
  std::vector<int16_t> samples;
  for (auto _ : state) {
    fluid_synth_system_reset(synth);
    // The reset brings back the default reading of the samples.
    if (change.interpolation) fluid_synth_set_interp_method(synth, -1, *change.interpolation);
    else ApplySynthInterpolation(synth);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, midi.data(), midi.size());
    fluid_player_play(player);
    samples.clear();
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
      samples.resize(samples.size() + 2048);
      int16_t* frames = samples.data() + samples.size() - 2048;
      fluid_synth_write_s16(synth, 1024, frames, 0, 2, frames, 1, 2);
    }
    delete_fluid_player(player);
  }
  const double seconds = static_cast<double>(samples.size()) / 2 / change.framesPerSecond;
  // Iterations times seconds of music, per second of CPU, inverted: CPU per second of music.
  state.counters["core%"] = benchmark::Counter(seconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::size_t first = 0, last = samples.size();
  while (first < last && std::abs(samples[first]) <= 300) ++first;
  while (last > first && std::abs(samples[last - 1]) <= 300) --last;
  double squares = 0;
  for (std::size_t i = first; i < last; ++i) squares += static_cast<double>(samples[i]) * samples[i];
  state.counters["heard_s"] = static_cast<double>(last - first) / 2 / change.framesPerSecond;
  state.counters["dB"] = 10 * std::log10(squares / static_cast<double>(last - first) / (32768.0 * 32768.0));
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
}

BENCHMARK(SynthesisedTrack)->DenseRange(0, std::size(kChanges) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koromu
