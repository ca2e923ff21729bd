// Effects on one reserved mixer channel; music as a tiny interpreter of the four MCI strings
// the game sends, over SDL2_mixer's music stream.
#include "toolkit/sdl/sound_devices.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/sounds/wave_writer.h"

namespace koromu {

namespace {

constexpr int kEffectChannel = 0;
constexpr const char* kDebianSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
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

// The length of a Standard MIDI File in seconds, up to its last end-of-track, following its
// tempo changes; nothing when the file is not one. The mixer's sequencer keeps reporting a
// track as playing for seconds after its end, so the end is found from this instead.
std::optional<double> MidiSeconds(const std::string& bytes) {
  size_t pos = 0;
  auto need = [&](size_t n) { return pos + n <= bytes.size(); };
  auto byte = [&] { return static_cast<uint8_t>(bytes[pos++]); };
  auto be = [&](int n) {
    uint32_t v = 0;
    while (n-- > 0) v = v << 8 | byte();
    return v;
  };
  auto varLen = [&]() -> std::optional<uint32_t> {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      if (!need(1)) return std::nullopt;
      const uint8_t b = byte();
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    return std::nullopt;
  };
  if (!need(14) || bytes.compare(0, 4, "MThd") != 0) return std::nullopt;
  pos = 4;
  const uint32_t headerLength = be(4);
  be(2);  // format
  const uint32_t trackCount = be(2);
  const uint32_t division = be(2);
  if (headerLength < 6 || trackCount == 0 || division == 0) return std::nullopt;
  pos = 8 + headerLength;
  std::map<uint64_t, uint32_t> tempos = {{0, 500000}};  // tick -> microseconds per quarter
  uint64_t lastTick = 0;
  for (uint32_t track = 0; track < trackCount; ++track) {
    if (!need(8) || bytes.compare(pos, 4, "MTrk") != 0) return std::nullopt;
    pos += 4;
    const uint32_t length = be(4);
    const size_t end = pos + length;
    if (end > bytes.size()) return std::nullopt;
    uint64_t tick = 0;
    uint8_t status = 0;
    while (pos < end) {
      const auto delta = varLen();
      if (!delta || !need(1)) return std::nullopt;
      tick += *delta;
      uint8_t kind = status;  // a data byte first reuses the last channel status
      if (static_cast<uint8_t>(bytes[pos]) & 0x80) {
        kind = byte();
        status = kind < 0xF0 ? kind : 0;  // meta and system events cancel running status
      }
      if (kind == 0xFF) {
        if (!need(1)) return std::nullopt;
        const uint8_t type = byte();
        const auto length = varLen();
        if (!length || !need(*length)) return std::nullopt;
        if (type == 0x51 && *length == 3) tempos[tick] = be(3);
        else pos += *length;
        if (type == 0x2F) break;
      } else if (kind == 0xF0 || kind == 0xF7) {
        const auto length = varLen();
        if (!length || !need(*length)) return std::nullopt;
        pos += *length;
      } else if (kind >= 0x80 && kind < 0xF0) {
        const size_t dataBytes = (kind & 0xE0) == 0xC0 ? 1 : 2;  // program change, channel pressure
        if (!need(dataBytes)) return std::nullopt;
        pos += dataBytes;
      } else {
        return std::nullopt;  // running status with nothing to run on, or an unknown system event
      }
    }
    lastTick = std::max(lastTick, tick);
    pos = end;
  }
  if (division & 0x8000) {  // SMPTE frames and ticks per frame
    const int fps = -static_cast<int8_t>(division >> 8);
    return fps > 0 ? std::optional<double>(static_cast<double>(lastTick) / (fps * (division & 0xFF))) : std::nullopt;
  }
  double seconds = 0;
  for (auto it = tempos.begin(); it != tempos.end() && it->first < lastTick; ++it) {
    const auto next = std::next(it);
    const uint64_t until = next == tempos.end() ? lastTick : std::min(next->first, lastTick);
    seconds += static_cast<double>(until - it->first) * it->second / 1e6 / division;
  }
  return seconds;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

SoundDevices::SoundDevices() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      const char* wanted = std::getenv("SDL_AUDIODRIVER");
      std::cerr << "koromu: no sound or music: SDL audio" << (wanted ? std::string(" driver '") + wanted + "'" : "")
                << " failed to start: " << SDL_GetError() << '\n';
      return;
    }
    ownsAudioSubsystem_ = true;
  }
  // Debian's General MIDI soundfont, unless the user points the mixer at another one.
  if (!std::getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kDebianSoundFont)) Mix_SetSoundFonts(kDebianSoundFont);
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    std::cerr << "koromu: no sound or music: audio device of driver '" << (driver ? driver : "none")
              << "' failed to open: " << Mix_GetError() << '\n';
    return;
  }
  audioOpen_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  framesPerSecond_ = rate;
  bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  Mix_SetPostMix(&SoundDevices::countMixed, this);
  Mix_AllocateChannels(4);
  Mix_ReserveChannels(1);  // channel 0 belongs to the effects alone
  defaultSound_ = LoadWaveFromMemory(DefaultSoundWave());
}

SoundDevices::~SoundDevices() {
  if (audioOpen_) {
    Mix_HaltChannel(-1);
    closeMusic();
    Mix_SetPostMix(nullptr, nullptr);
    if (effect_ && effect_ != defaultSound_) Mix_FreeChunk(effect_);
    if (defaultSound_) Mix_FreeChunk(defaultSound_);
    Mix_CloseAudio();
  }
  Mix_Quit();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the audio thread, after each mixed buffer: the music clock.
void SoundDevices::countMixed(void* self, uint8_t*, int bytes) {
  auto* devices = static_cast<SoundDevices*>(self);
  devices->mixedFrames_ += static_cast<uint64_t>(bytes / devices->bytesPerFrame_);
}

void SoundDevices::playSound(const std::string& path, uint32_t) {
  if (!audioOpen_) return;
  // The chunk on the channel may only be freed once the channel no longer plays it.
  Mix_HaltChannel(kEffectChannel);
  if (effect_ && effect_ != defaultSound_) Mix_FreeChunk(effect_);
  effect_ = Mix_LoadWAV(path.c_str());
  if (!effect_) effect_ = defaultSound_;
  if (effect_) Mix_PlayChannel(kEffectChannel, effect_, 0);
}

bool SoundDevices::openMusic(const std::string& path) {
  const std::optional<std::string> bytes = ReadFile(path);
  const std::optional<double> seconds = bytes ? MidiSeconds(*bytes) : std::nullopt;
  if (!seconds) return false;
  musicSeconds_ = *seconds;
  musicPlaying_ = false;
  // Loading starts the synthesiser and reads the soundfont, which takes longer than a tick:
  // it runs aside, and the first command that needs the track waits for it.
  loading_ = std::async(std::launch::async, [path] { return Mix_LoadMUS(path.c_str()); });
  musicOpen_ = true;
  return true;
}

bool SoundDevices::musicReady() {
  if (loading_.valid()) {
    music_ = loading_.get();
    if (!music_) musicOpen_ = false;  // the mixer could not read it after all
  }
  return musicOpen_ && music_;
}

void SoundDevices::closeMusic() {
  if (loading_.valid()) music_ = loading_.get();
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
  }
  music_ = nullptr;
  musicOpen_ = musicPlaying_ = false;
}

int SoundDevices::sendMciString(const std::string& command, std::string* reply, int replyLength) {
  if (reply) reply->clear();
  if (!audioOpen_) return kMciError;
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
  if (!musicReady()) return kMciError;
  if (cmd == "status Midi mode") {
    const double played = static_cast<double>(mixedFrames_.load()) / framesPerSecond_;
    const bool playing = musicPlaying_ && played < musicSeconds_ && Mix_PlayingMusic();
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
    Mix_HaltMusic();
    mixedFrames_ = 0;
    musicPlaying_ = Mix_PlayMusic(music_, 0) == 0;
    return musicPlaying_ ? 0 : kMciError;
  }
  return kMciError;
}

}  // namespace koromu
