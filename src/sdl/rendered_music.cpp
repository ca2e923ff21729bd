// The music of the page and of Windows, which have no FluidSynth: each track as the window's
// synthesiser sounds it, rendered at build time by Debian's FluidSynth with the same soundfont and
// settings (cmake/RenderedMusic.cmake) into an Ogg Vorbis file beside the MIDI file, which
// SDL2_mixer plays in its music stream. The page's script fetches the recordings once the game has
// started (page/pre.js); a track asked for before its file is there starts when the file comes,
// where it would have been by then.
#include "sdl/rendered_music.h"

#include <SDL_mixer.h>

#include "sdl/music_output.h"

namespace koromu {

namespace {

std::string RecordingOf(const std::string& midiPath) { return midiPath.substr(0, midiPath.rfind('.')) + ".ogg"; }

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
    music_ = Mix_LoadMUS(waiting_.c_str());
    if (!music_) return;  // not fetched yet
    waiting_.clear();
    Mix_FadeInMusicPos(music_, 0, 0, late ? static_cast<double>(framesSincePlay_) / framesPerSecond_ : 0.0);
  }

  int framesPerSecond_;
  int bytesPerFrame_ = 4;
  Mix_Music* music_ = nullptr;
  std::string waiting_;  // the recording of the track asked for, until it can play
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
