#pragma once
// What sounds the music device's open track in the mixer. In the Linux window that is one
// FluidSynth synthesiser (synth_music.cpp); in the browser and on Windows, each track as the same
// synthesiser rendered it at build time (rendered_music.cpp). The music device (sound_devices.cpp) keeps the
// commands, the track's length and the loop; this only starts and stops the sound.
#include <memory>
#include <string>

namespace koromu {

class MusicOutput {
 public:
  virtual ~MusicOutput() = default;

  // Empty once the output can play; otherwise why there is no music. The first call may wait
  // for the output to finish starting.
  virtual std::string ready() = 0;
  // Plays the track at `path`, whose bytes are `midi`, from its start, with nothing of the
  // track before carried over.
  virtual void play(const std::string& path, const std::string& midi) = 0;
  // Silence, with every note off.
  virtual void stop() = 0;
};

// Starts the music output for the mixer, open at this rate; the mixer's own music stream is its.
std::unique_ptr<MusicOutput> StartMusicOutput(int framesPerSecond);

}  // namespace koromu
