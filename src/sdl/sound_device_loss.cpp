// The audio device gone mid-game (its server restarted, a headset unplugged), or not there at the
// start (its server not up yet): closed, and opened once a device is there, the game hearing
// nothing of either.
#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "sdl/sound_devices.h"

namespace koromu {

namespace {

// The drivers SDL tries before `driver` when it starts its audio: those SDL_AUDIODRIVER names
// before it, or those before it in SDL's own order; several joined by commas, as the hint takes them.
std::string DriversPreferredTo(const char* driver) {
  std::vector<std::string> order;
  if (const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER); named && *named) {
    std::istringstream names(named);
    for (std::string name; std::getline(names, name, ',');) order.push_back(name);
  } else {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) order.emplace_back(SDL_GetAudioDriver(i));
  }
  std::string preferred;
  for (const std::string& name : order) {
    if (SDL_strcasecmp(name.c_str(), driver) == 0) break;
    preferred += (preferred.empty() ? "" : ",") + name;
  }
  return preferred;
}

// SDL's audio with these drivers, or with its own choice when there are none.
bool StartAudio(const std::string& drivers) {
  if (drivers.empty()) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

}  // namespace

void SoundDevices::keepUp(uint64_t nowMs) {
  switch (lossWatch_.next(buffersMixed_.load(), nowMs)) {
    case SoundLossWatch::Step::None:
      break;
    case SoundLossWatch::Step::Removed:
      lose("the device was removed");
      break;
    case SoundLossWatch::Step::Silent:
      lose("the device stopped taking audio");
      break;
    case SoundLossWatch::Step::Retry:
      if (!(everOpened_ ? reopen() : openLate())) break;
      lossWatch_.reopened();
      std::cerr << "koromu: sound is back (audio driver '" << SDL_GetCurrentAudioDriver() << "')\n";
      break;
  }
}

// The game plays on as if it were heard: every command answers as before, and the music's
// clock (the audio mixed) stands still, so the track goes on where it stopped.
void SoundDevices::lose(const char* why) {
  Mix_CloseAudio();
  deviceOpen_ = false;
  std::cerr << "koromu: sound lost: " << why << " (audio driver '" << SDL_GetCurrentAudioDriver()
            << "'); playing on silently until a device is back\n";
}

bool SoundDevices::reopen() { return openDevice().empty(); }

// No device was there at the start. When SDL fell back to a driver because the ones it prefers
// found no sound server, those are what a server come up since answers to: SDL's audio is
// started again with them alone, so a fallback that had nothing to open (ALSA without a sound
// card) is not asked again, and its library does not complain at every try. A device is opened
// only where SDL lists one or cannot tell.
bool SoundDevices::openLate() {
  if (ownsAudio_) {
    if (!lateDrivers_) {
      lateDrivers_ = audioStarted_ ? DriversPreferredTo(SDL_GetCurrentAudioDriver()) : "";
      if (audioStarted_ && !lateDrivers_->empty()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
      }
    }
    if (!audioStarted_) audioStarted_ = StartAudio(*lateDrivers_);
    if (!audioStarted_) return false;
  }
  return SDL_GetNumAudioDevices(0) != 0 && openDevice().empty();
}

}  // namespace koromu
