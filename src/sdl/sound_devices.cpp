// Effects on one reserved mixer channel; music as a tiny interpreter of the four MCI strings
// the game sends, over the music output in SDL2_mixer's music stream.
#include "sdl/sound_devices.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/midi_reader.h"
#include "formats/wave_writer.h"
#include "sdl/synth_settings.h"
#include "toolkit/files.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

constexpr int kEffectChannel = 0;
constexpr int kMciError = 1;  // any failure: the game never looks at which

// The platform's "default beep" stand-in: a short falling two-tone chime.
std::string DefaultSoundWave() {
  constexpr uint32_t kRate = 22050;
  constexpr double kPi = 3.14159265358979323846;
  std::vector<int16_t> samples;
  for (int i = 0; i < static_cast<int>(kRate * 0.18); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double freq = t < 0.07 ? 1320.0 : 880.0;
    const double envelope = std::exp(-t * 14.0);
    samples.push_back(static_cast<int16_t>(9000.0 * envelope * std::sin(2 * kPi * freq * t)));
  }
  return wave::MonoPcm16(samples, kRate);
}

Mix_Chunk* LoadWaveFromMemory(const std::string& bytes) {
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// Far more than an effect or a track needs (the shipped effects are 3 to 44 KiB, the tracks 3
// to 10 KiB), and little enough to read at every effect: 4 MiB is 24 s of CD sound.
constexpr size_t kEffectLimit = 4 << 20;
constexpr size_t kTrackLimit = 1 << 20;

// A sound file's bytes; only a regular file, at most `limit` bytes, so that a pipe or a device
// in its place cannot hold the game up or fill its memory.
struct SoundFile {
  std::optional<std::string> bytes;
  std::string problem;  // why it cannot be used; empty for no such file
};

SoundFile ReadSoundFile(const std::string& path, size_t limit) {
  FileRead file = DiskFiles().read(path, limit + 1);
  if (!file.bytes) return {std::nullopt, file.failure};
  if (file.bytes->size() > limit) return {std::nullopt, "the file is larger than " + std::to_string(limit >> 20) + " MiB"};
  return {std::move(file.bytes), ""};
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

SoundDevices::SoundDevices() {
  ownsAudio_ = !SDL_WasInit(SDL_INIT_AUDIO);
  audioStarted_ = !ownsAudio_ || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  std::string failure;
  if (!audioStarted_) {
    const char* wanted = std::getenv("SDL_AUDIODRIVER");
    failure = "SDL audio" + (wanted ? " driver '" + Printable(wanted) + "'" : std::string()) +
              " failed to start: " + Printable(SDL_GetError());
  } else {
    failure = openDevice();
  }
  Mix_SetPostMix(&SoundDevices::countMixed, this);
  music_ = StartMusicOutput(kMusicFramesPerSecond);
  if (failure.empty()) return;
  std::cerr << "koromu: no sound or music: " << failure << "; playing on silently until a device is there\n";
  lossWatch_.noDeviceYet();
}

SoundDevices::~SoundDevices() {
  if (deviceOpen_) Mix_HaltChannel(-1);  // a closed mixer has no channels to halt
  closeMusic();
  music_.reset();
  Mix_SetPostMix(nullptr, nullptr);
  if (effect_ && effect_ != defaultSound_) Mix_FreeChunk(effect_);
  if (defaultSound_) Mix_FreeChunk(defaultSound_);
  if (deviceOpen_) Mix_CloseAudio();
  Mix_Quit();
  if (ownsAudio_ && audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// At the music's rate, 16-bit stereo, whatever the device: SDL converts where it plays otherwise,
// so the effects and the synthesiser made for this format play on any device opened later. The
// mixer keeps its hooks (the music, the clock) and the loaded effects through a close, but makes
// its channels anew.
std::string SoundDevices::openDevice() {
  if (Mix_OpenAudioDevice(kMusicFramesPerSecond, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("audio device of driver '") + (driver ? driver : "none") + "' failed to open: " + Printable(Mix_GetError());
  }
  deviceOpen_ = everOpened_ = true;
  useChannels();
  if (!defaultSound_) defaultSound_ = LoadWaveFromMemory(DefaultSoundWave());  // the mixer loads only while open
  return "";
}

// On the audio thread, after each mixed buffer: the music clock.
void SoundDevices::countMixed(void* self, uint8_t*, int bytes) {
  auto* devices = static_cast<SoundDevices*>(self);
  devices->mixedFrames_ += static_cast<uint64_t>(bytes / kBytesPerFrame);
  ++devices->buffersMixed_;
}

void SoundDevices::useChannels() {
  Mix_AllocateChannels(4);
  Mix_ReserveChannels(1);  // channel 0 belongs to the effects alone
}

void SoundDevices::playSound(const std::string& path, uint32_t) {
  if (!deviceOpen_) return;
  // The chunk on the channel may only be freed once the channel no longer plays it.
  Mix_HaltChannel(kEffectChannel);
  if (effect_ && effect_ != defaultSound_) Mix_FreeChunk(effect_);
  effect_ = loadEffect(path);
  if (!effect_) effect_ = defaultSound_;
  if (effect_) Mix_PlayChannel(kEffectChannel, effect_, 0);
}

// Like the platform, a missing effect plays the default sound; so does one that cannot be used,
// which is said too.
Mix_Chunk* SoundDevices::loadEffect(const std::string& path) {
  const SoundFile file = ReadSoundFile(path, kEffectLimit);
  if (!file.bytes) {
    if (!file.problem.empty()) cannotPlay("effect", path, file.problem + "; the default sound plays instead");
    return nullptr;
  }
  Mix_Chunk* chunk = LoadWaveFromMemory(*file.bytes);
  if (!chunk)
    cannotPlay("effect", path, "it is no wave file SDL can play (" + std::string(Mix_GetError()) +
                                   "); the default sound plays instead");
  return chunk;
}

bool SoundDevices::openMusic(const std::string& path) {
  SoundFile file = ReadSoundFile(path, kTrackLimit);
  // The track's end, for "status", comes from the file's own tempo map rather than from the
  // player on the audio thread.
  const std::optional<midi::Summary> summary = file.bytes ? midi::Read(*file.bytes) : std::nullopt;
  if (!summary) {
    // A missing track is silence, as with the platform's sequencer.
    if (file.bytes) file.problem = "it is no MIDI file";
    if (!file.problem.empty()) cannotPlay("track", path, file.problem + "; no music while it would play");
    return false;
  }
  musicPath_ = path;
  musicBytes_ = std::move(*file.bytes);
  musicSeconds_ = summary->seconds;
  musicPlaying_ = false;
  musicOpen_ = true;
  return true;
}

void SoundDevices::cannotPlay(const std::string& what, const std::string& path, const std::string& why) {
  if (!named_.insert(path).second) return;
  std::cerr << "koromu: the " << what << " " << Printable(path) << " cannot be played: " << why << '\n';
}

MusicOutput* SoundDevices::music() {
  if (music_ && !musicAsked_) {
    musicAsked_ = true;
    const std::string error = music_->ready();
    if (!error.empty()) {
      std::cerr << "koromu: no music: " << Printable(error) << '\n';
      music_.reset();
    }
  }
  return music_.get();
}

void SoundDevices::closeMusic() {
  if (musicPlaying_) music_->stop();
  musicOpen_ = musicPlaying_ = false;
}

int SoundDevices::sendMciString(const std::string& command, std::string* reply, int replyLength) {
  if (reply) reply->clear();
  const std::string_view cmd = command;
  constexpr std::string_view kOpen = "open \"", kOpenTail = "\" type sequencer alias Midi";
  if (StartsWith(cmd, kOpen) && EndsWith(cmd, kOpenTail) && cmd.size() > kOpen.size() + kOpenTail.size()) {
    if (musicOpen_) return kMciError;  // the alias is taken until "close Midi"
    return openMusic(std::string(cmd.substr(kOpen.size(), cmd.size() - kOpen.size() - kOpenTail.size()))) ? 0
                                                                                                           : kMciError;
  }
  if (cmd == "close Midi") {
    if (!musicOpen_) return kMciError;
    closeMusic();
    return 0;
  }
  if (!musicOpen_ || !music()) return kMciError;
  if (cmd == "status Midi mode") {
    const double played = static_cast<double>(mixedFrames_.load()) / kMusicFramesPerSecond;
    const bool playing = musicPlaying_ && played < musicSeconds_;
    const std::string mode = playing ? "playing" : "stopped";
    if (!reply) return 0;
    // Like the platform: the reply and its terminator must fit in replyLength.
    if (static_cast<int>(mode.size()) + 1 > replyLength) {
      if (replyLength > 1) *reply = mode.substr(0, replyLength - 1);
      return kMciError;
    }
    *reply = mode;
    return 0;
  }
  if (cmd == "play Midi from 0") {
    mixedFrames_ = 0;
    music_->play(musicPath_, musicBytes_);
    musicPlaying_ = true;
    return 0;
  }
  return kMciError;
}

}  // namespace koromu
