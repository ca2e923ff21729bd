// The music of the page and of Windows, which have no FluidSynth: each track as the window's
// synthesiser sounds it, rendered at build time by Debian's FluidSynth with the same soundfont and
// settings (cmake/RenderedMusic.cmake) into an Ogg Vorbis file beside the MIDI file, which
// SDL2_mixer plays in its music stream. The page's script fetches the recordings once the game has
// started (page/pre.js); a track asked for before its file is there starts when the file comes,
// where it would have been by then. A recording is read as the game's other files are: only a
// regular file, up to a cap, so a device or a pipe in its place neither fills the memory nor
// freezes the window; one that is there but cannot be played is said once.
#include "sdl/rendered_music.h"

#include <SDL_mixer.h>

#include <iostream>
#include <set>
#include <utility>

#include "sdl/music_output.h"
#include "toolkit/files.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

std::string RecordingOf(const std::string& midiPath) { return midiPath.substr(0, midiPath.rfind('.')) + ".ogg"; }

// Far more than a track's recording needs (the shipped ones are 0.5 to 0.7 MiB).
constexpr std::size_t kRecordingLimit = 16 << 20;

class RenderedMusic;
RenderedMusic* output = nullptr;  // the one there is, for the word that a file came

class RenderedMusic : public MusicOutput {
 public:
  explicit RenderedMusic(int framesPerSecond) : framesPerSecond_(framesPerSecond) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels)) bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    Mix_RegisterEffect(MIX_CHANNEL_POST, &RenderedMusic::countMixed, nullptr, this);
    output = this;
  }

  ~RenderedMusic() override {
    output = nullptr;
    Mix_UnregisterEffect(MIX_CHANNEL_POST, &RenderedMusic::countMixed);
    stop();
  }

  std::string ready() override { return ""; }

  // A recording that is there plays from its start, however long it took to load.
  void play(const std::string& path, const std::string&) override {
    stop();
    waiting_ = RecordingOf(path);
    framesSincePlay_ = 0;
    startWaiting(false);
  }

  void stop() override {
    waiting_.clear();
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    bytes_.clear();
  }

  void arrived() { startWaiting(true); }

 private:
  static void countMixed(int, void*, int bytes, void* self) {
    auto* music = static_cast<RenderedMusic*>(self);
    music->framesSincePlay_ += static_cast<uint64_t>(bytes / music->bytesPerFrame_);
  }

  // A recording that came late starts where the track would have been by then.
  void startWaiting(bool late) {
    if (waiting_.empty()) return;
    FileRead file = DiskFiles().read(waiting_, kRecordingLimit + 1);
    if (file.missing()) return;  // not fetched yet
    const std::string path = std::exchange(waiting_, "");
    std::string problem = file.failure;
    if (file.bytes && file.bytes->size() > kRecordingLimit) problem = "the file is larger than 16 MiB";
    if (problem.empty()) {
      // The music plays from these bytes, which stay until it stops.
      bytes_ = std::move(*file.bytes);
      music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
      if (!music_) problem = "it is no recording SDL can play (" + std::string(Mix_GetError()) + ")";
    }
    if (!problem.empty()) {
      bytes_.clear();
      if (named_.insert(path).second)
        std::cerr << "koromu: the recording " << Printable(path) << " cannot be played: " << problem
                  << "; no music while it would play\n";
      return;
    }
    Mix_FadeInMusicPos(music_, 0, 0, late ? static_cast<double>(framesSincePlay_) / framesPerSecond_ : 0.0);
  }

  int framesPerSecond_;
  int bytesPerFrame_ = 4;
  Mix_Music* music_ = nullptr;
  std::string waiting_;  // the recording of the track asked for, until it can play
  std::string bytes_;    // the recording playing
  std::set<std::string> named_;  // the recordings said to be unplayable
  uint64_t framesSincePlay_ = 0;
};

}  // namespace

std::unique_ptr<MusicOutput> StartMusicOutput(int framesPerSecond) {
  return std::make_unique<RenderedMusic>(framesPerSecond);
}

void RecordingArrived() {
  if (output) output->arrived();
}

}  // namespace koromu
