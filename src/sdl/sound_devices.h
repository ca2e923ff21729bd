#pragma once
// The effect player and the music device of the real window, on SDL2_mixer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "sdl/music_output.h"
#include "sdl/sound_loss_watch.h"

struct Mix_Chunk;

namespace koromu {

class SoundDevices {
 public:
  // Opens the audio device; when there is none, says so once on standard error and plays on
  // silently until keepUp opens one.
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
  // but a good open fails while no track is open. They answer the same with no device open, when
  // the music's clock stands still. A track that is there but cannot be played is said once.
  int sendMciString(const std::string& command, std::string* reply, int replyLength);

  bool audioOpen() const { return deviceOpen_; }

  // SDL reported the output opened gone (SDL_AUDIODEVICEREMOVED of an output, `which` not 0).
  void deviceRemoved() { lossWatch_.removed(); }
  // Every half second, from the window loop: closes a device that is gone and opens one once
  // there is one, also when there was none at the start, each said once on standard error. The
  // game sees nothing of it.
  // (sound_device_loss.cpp, with lose, reopen and openLate; in the browser, browser/sound_device_kept.cpp)
  void keepUp(uint64_t nowMs);

 private:
  static constexpr int kBufferFrames = 1024;
  static constexpr int kBytesPerFrame = 4;  // 16-bit stereo

  static void countMixed(void* self, uint8_t* stream, int bytes);
  std::string openDevice();  // "" once open, otherwise why not
  void useChannels();
  void lose(const char* why);
  bool reopen();
  bool openLate();
  Mix_Chunk* loadEffect(const std::string& path);  // nullptr when it cannot be played
  bool openMusic(const std::string& path);
  // Says why the file cannot be played, the first time only.
  void cannotPlay(const std::string& what, const std::string& path, const std::string& why);
  MusicOutput* music();  // waits for it the first time; nullptr when it could not start
  void closeMusic();

  bool ownsAudio_ = false;     // SDL's audio is the game's to start and stop
  bool audioStarted_ = false;  // SDL's audio runs
  // The drivers a device late at the start is looked for with, once chosen (openLate).
  std::optional<std::string> lateDrivers_;
  bool deviceOpen_ = false, everOpened_ = false;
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
  std::atomic<uint64_t> buffersMixed_{0};  // ever: whether the device still asks for audio
};

}  // namespace koromu
