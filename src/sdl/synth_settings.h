#pragma once
// How the game's music is synthesised, in FluidSynth's own names for its settings. The window's
// synthesiser is made with them (music_synth.cpp), and the page's and Windows' tracks are
// rendered at build time by the fluidsynth command with the same (cmake/SynthSettings.cmake reads
// the lines of this file as they stand), so every build plays the same music. One setting a line.
//
// What they cost, on the title's track synthesised alone (koromu_bench's SynthesisedTrack):
// reverb a quarter of the synthesis and chorus a tenth, a rate of 32 kHz a quarter less and
// 22.05 kHz half, fewer voices nothing; the 4th-order interpolation everywhere a tenth more than
// these settings, and a chorus of three voices 3 % more than of two. Without reverb the tracks are
// heard up to 120 ms shorter, their last notes ringing shorter; without chorus, or with one voice
// of it, two of them are 2 dB quieter; at another rate up to 65 ms longer or shorter. With these,
// every track is as long to a sample as with FluidSynth's defaults and as loud to 0.13 dB.
namespace koromu {

// The synthesiser's rate, and the mixer's, whatever the device's (SDL converts): the music reaches
// the mixer as it was synthesised.
inline constexpr int kMusicFramesPerSecond = 44100;

struct SynthSetting {
  const char* name;
  const char* value;
};

// How the soundfont's samples are read between their points, by the numbers FluidSynth's `interp`
// and `interpc` commands take (FLUID_INTERP_LINEAR, FLUID_INTERP_4THORDER): no setting holds them,
// and a reset of the synthesiser brings back the default. The drums keep the finer reading: read
// linearly, a track's last strokes fade below hearing up to 27 ms sooner.
inline constexpr int kSynthInterpolation = 1;
inline constexpr int kDrumChannel = 9;
inline constexpr int kDrumInterpolation = 4;

inline constexpr SynthSetting kSynthSettings[] = {
    {"synth.gain", "1.2"},  // as loud as SDL_mixer's own MIDI player at full volume
    {"synth.reverb.active", "1"},
    {"synth.chorus.active", "1"},
    {"synth.chorus.nr", "2"},
};

}  // namespace koromu
