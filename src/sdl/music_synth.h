#pragma once
// One FluidSynth synthesiser for the program's life, the soundfont read into it once, playing one
// track at a time into the mixer's music stream. A change of track hands it only a MIDI file.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sdl/synth_settings.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace koromu {

// Gives the setting its value by the type FluidSynth has for it, as its command line does with
// `-o name=value`.
void ApplySynthSetting(fluid_settings_t* settings, const SynthSetting& setting);
// Reads the samples as synth_settings.h says, once the synthesiser is made or reset.
void ApplySynthInterpolation(fluid_synth_t* synth);

class MusicSynth {
 public:
  // Starts the synthesiser at the mixer's rate with the mixer's soundfonts; error() says whether.
  explicit MusicSynth(int framesPerSecond);
  ~MusicSynth();
  MusicSynth(const MusicSynth&) = delete;
  MusicSynth& operator=(const MusicSynth&) = delete;

  // Empty once started; otherwise why there is no music.
  const std::string& error() const { return error_; }

  // Plays this standard MIDI file from its start, with every note off and every channel's
  // program and controllers back to their defaults first: nothing carries over from before.
  void play(const std::string& midi);
  // Silence, with every note off.
  void stop();

  // The mixer's music hook, on the audio thread: 16-bit stereo; left silent while nothing plays.
  static void mix(void* self, uint8_t* stream, int bytes);

 private:
  // The buffers rendered at a time. Each is rendered as the mixer would ask for it, so the music
  // comes out the same to the sample; rendering several while the synthesiser's working set is
  // in the cache costs the audio thread less than one at every call of the hook: eight about 5 %,
  // sixteen about 5 % more (thirty-two no more to measure, for twice the memory), and sixteen keep
  // the longest call, 2 ms here, within a buffer's time on a machine ten times slower.
  static constexpr int kBuffersAhead = 16;

  static int loadSoundFont(const char* path, void* synth);  // 1 when read
  void change(std::string midi);  // an empty file: silence
  void start(const std::string& midi);  // on the audio thread, or once it no longer runs
  bool renderAhead(int frames);  // buffers of `frames` each, while the track plays; false if none

  std::string error_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;  // the track playing
  // The game thread only leaves the next track here; the audio thread takes it up before its
  // next buffer, so a change of track never waits for a buffer being rendered.
  std::mutex mutex_;
  bool changed_ = false;
  std::string next_;
  // On the audio thread: samples rendered and not mixed yet, from `aheadAt_` on.
  std::vector<int16_t> ahead_;
  std::size_t aheadAt_ = 0;
};

}  // namespace koromu
