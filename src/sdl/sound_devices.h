#pragma once
// The effect player and the music device of the real window, on SDL2_mixer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "sdl/music_output.h"
#include "sdl/sound_loss_watch.h"

struct Mix_Chunk;

namespace koromu {

class SoundDevices {
 public:
  // Opens the audio device; when there is none, says so once on standard error and stays silent.
  SoundDevices();
  ~SoundDevices();
  SoundDevices(const SoundDevices&) = delete;
  SoundDevices& operator=(const SoundDevices&) = delete;

  // Plays a wave file, cutting off the effect still playing; a missing or unreadable file plays
  // the built-in default sound, and one that is there but cannot be played is said once.
  // flags: SND_FILENAME | SND_ASYNC.
  void playSound(const std::string& path, uint32_t flags);

  // The music device, alias Midi: "open \"PATH\" type sequencer alias Midi", "status Midi mode"
  // (reply "stopped" or "playing"), "play Midi from 0", "close Midi". 0 on success; a reply
  // longer than replyLength - 1 characters is cut there and reported as a failure. Every command
  // but a good open fails while no track is open. A track that is there but cannot be played
  // is said once.
  int sendMciString(const std::string& command, std::string* reply, int replyLength);

  bool audioOpen() const { return audioOpen_; }

  // SDL reported the output opened gone (SDL_AUDIODEVICEREMOVED of an output, `which` not 0).
  void deviceRemoved() { lossWatch_.removed(); }
  // Often, from the window loop: closes a device that is gone and opens one again once there
  // is one, each said once on standard error. The game sees nothing of it.
  // (sound_device_loss.cpp, with lose and reopen; in the browser, browser/sound_device_kept.cpp)
  void keepUp(uint64_t nowMs);

 private:
  static constexpr int kBufferFrames = 1024;

  static void countMixed(void* self, uint8_t* stream, int bytes);
  void useChannels();
  void lose(const char* why);
  bool reopen();
  Mix_Chunk* loadEffect(const std::string& path);  // nullptr when it cannot be played
  bool openMusic(const std::string& path);
  // Says why the file cannot be played, the first time only.
  void cannotPlay(const std::string& what, const std::string& path, const std::string& why);
  MusicOutput* music();  // waits for it the first time; nullptr when it could not start
  void closeMusic();

  bool ownsAudioSubsystem_ = false;
  bool audioOpen_ = false;
  int framesPerSecond_ = 44100, bytesPerFrame_ = 4;
  uint16_t format_ = 0;  // as opened the first time
  int channels_ = 2;
  Mix_Chunk* defaultSound_ = nullptr;
  Mix_Chunk* effect_ = nullptr;  // the chunk on the effect channel

  std::unique_ptr<MusicOutput> music_;
  bool musicAsked_ = false;      // music() has waited for it
  bool musicOpen_ = false;       // the alias Midi is taken
  std::string musicPath_;        // the open track's file
  std::string musicBytes_;       // and its bytes
  double musicSeconds_ = 0;      // the track's length, from its own tempo map
  bool musicPlaying_ = false;    // "play" was sent since the open
  std::atomic<uint64_t> mixedFrames_{0};  // audio mixed since the last "play"

  std::set<std::string> named_;  // the files said to be unplayable

  SoundLossWatch lossWatch_;
  bool deviceLost_ = false;                // closed until one opens again
  std::atomic<uint64_t> buffersMixed_{0};  // ever: whether the device still asks for audio
};

}  // namespace koromu
