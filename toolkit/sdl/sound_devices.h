#pragma once
// The effect player and the music device of the real window, on SDL2_mixer.
#include <cstdint>
#include <string>

namespace koromu {

class SoundDevices {
 public:
  // Opens the audio device; when there is none, says so once on standard error and stays silent.
  SoundDevices();
  ~SoundDevices();
  SoundDevices(const SoundDevices&) = delete;
  SoundDevices& operator=(const SoundDevices&) = delete;

  // Plays a wave file, cutting off the effect still playing; a missing or unreadable file plays
  // the built-in default sound. flags: SND_FILENAME | SND_ASYNC.
  void playSound(const std::string& path, uint32_t flags);

  // The music device's command strings; 0 on success, a reply of at most replyLength - 1 characters.
  int sendMciString(const std::string& command, std::string* reply, int replyLength);
};

}  // namespace koromu
