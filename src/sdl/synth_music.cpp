// The window's music: the one FluidSynth synthesiser in the mixer's music hook, with Debian's
// General MIDI soundfont unless the user points the mixer at another one.
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <future>

#include "sdl/music_output.h"
#include "sdl/music_synth.h"

namespace koromu {

namespace {

constexpr const char* kDebianSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class SynthMusic : public MusicOutput {
 public:
  // Reading the soundfont takes a tenth of a second, so it starts aside with the devices. Its
  // thread ends with the load, and FluidSynth's sample loading workers with it.
  explicit SynthMusic(int framesPerSecond)
      : starting_(std::async(std::launch::async,
                             [framesPerSecond] { return std::make_unique<MusicSynth>(framesPerSecond); })) {}

  ~SynthMusic() override {
    if (starting_.valid()) starting_.wait();  // it reads the mixer's soundfont list
    if (synth_) Mix_HookMusic(nullptr, nullptr);
  }

  std::string ready() override {
    if (starting_.valid()) {
      synth_ = starting_.get();
      error_ = synth_->error();
      if (error_.empty())
        Mix_HookMusic(&MusicSynth::mix, synth_.get());
      else
        synth_.reset();
    }
    return error_;
  }

  void play(const std::string&, const std::string& midi) override { synth_->play(midi); }
  void stop() override { synth_->stop(); }

 private:
  std::future<std::unique_ptr<MusicSynth>> starting_;
  std::unique_ptr<MusicSynth> synth_;
  std::string error_;
};

}  // namespace

std::unique_ptr<MusicOutput> StartMusicOutput(int framesPerSecond) {
  if (!std::getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kDebianSoundFont)) Mix_SetSoundFonts(kDebianSoundFont);
  return std::make_unique<SynthMusic>(framesPerSecond);
}

}  // namespace koromu
