#pragma once
// SDL's disk audio driver for tests that hear the real mixer: what it writes to its file is what
// a speaker would have played.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdl/sound_devices.h"
#include "sdl/synth_settings.h"

namespace koromu {

inline constexpr int kRate = kMusicFramesPerSecond;  // what the devices ask the mixer for: 16-bit stereo
// The mixer's own MIDI decoder, FluidSynth with its defaults, at the rate the window's music had
// before it took its own: what the music sounded like then.
inline constexpr int kDecoderRate = 44100;

void Wait(int ms);

// A scratch folder, with the disk driver's output file inside it.
class DiskAudioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Other tests in the same program open the real window with its devices: leave them the
  // machine's driver.
  void TearDown() override;

  std::string write(const std::string& name, const std::string& bytes) const;
  // What the disk driver wrote while the body ran: 16-bit stereo samples.
  std::vector<int16_t> record(const std::function<void()>& body) const;

  std::filesystem::path dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// A whole track as heard: from its first audible sample to its last, and how loud it is there.
struct Heard {
  double seconds = 0;
  double decibels = -200;  // root mean square, against full scale
};
Heard Measure(const std::vector<int16_t>& samples, int framesPerSecond = kRate);
// How near a recording of a track (the page's, Windows') must come to the window's synthesiser.
inline constexpr double kSameLengthSeconds = 0.01, kSameLoudnessDecibels = 1.0;

std::string OpenCommand(const std::string& path);

// The music file as SDL_mixer's own decoder plays it to its end, for MIDI with a FluidSynth
// synthesiser of its own for the track and the Debian soundfont, the mixer opened at this rate.
void PlayOnTheMixersDecoder(const std::string& path, int framesPerSecond = kRate);

// Plays the track on the devices to its end and a good while past it.
void PlayThrough(SoundDevices& devices, const std::string& path);

}  // namespace koromu
