// The audio device gone mid-game (its server restarted, a headset unplugged): closed, and
// opened again once a device is there, the game hearing nothing of either.
#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>

#include "sdl/sound_devices.h"

namespace koromu {

void SoundDevices::keepUp(uint64_t nowMs) {
  if (!audioOpen_) return;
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
      if (reopen()) lossWatch_.reopened();
      break;
  }
}

// The game plays on as if it were heard: every command answers as before, and the music's
// clock (the audio mixed) stands still, so the track goes on where it stopped.
void SoundDevices::lose(const char* why) {
  Mix_CloseAudio();
  deviceLost_ = true;
  std::cerr << "koromu: sound lost: " << why << " (audio driver '" << SDL_GetCurrentAudioDriver()
            << "'); playing on silently until a device is back\n";
}

// In the format of the first open, which SDL converts where a new device differs: the loaded
// effects and the synthesiser were made for it. The mixer keeps its hooks (the music, the
// clock) and the loaded effects through a close, but makes its channels anew.
bool SoundDevices::reopen() {
  if (Mix_OpenAudioDevice(framesPerSecond_, format_, channels_, kBufferFrames, nullptr, 0) != 0) return false;
  useChannels();
  deviceLost_ = false;
  std::cerr << "koromu: sound is back (audio driver '" << SDL_GetCurrentAudioDriver() << "')\n";
  return true;
}

}  // namespace koromu
