#pragma once
// Tells when the audio device is gone and when to try opening one again. Some audio drivers
// report a device gone (PulseAudio's: its server went away, or the device); others stop asking
// for audio and say nothing (PipeWire's), so a device that has asked for none for long is gone
// too. Once one is gone, or when there was none at the start, an open is tried now and then
// until one succeeds.
#include <cstdint>

namespace koromu {

class SoundLossWatch {
 public:
  // A playing device asks for a buffer every 23 ms, but PulseAudio fills two seconds ahead once
  // a stream opens: only a device silent for longer is gone.
  static constexpr uint64_t kSilentMs = 3000;
  static constexpr uint64_t kRetryMs = 500;
  // Calls this far apart (the program was stopped, the machine suspended) prove nothing: the
  // device may not have had its turn either.
  static constexpr uint64_t kUnwatchedMs = 1000;

  enum class Step {
    None,
    Removed,  // close the device: it was reported gone
    Silent,   // close the device: it stopped asking for audio
    Retry,    // try to open a device again
  };

  // The device opened is reported gone.
  void removed() { removed_ = true; }
  // None could be opened at the start: one is tried for at the next call.
  void noDeviceYet() { lost_ = true; }
  // Called often with how many buffers the device has asked for so far: what to do now.
  Step next(uint64_t buffers, uint64_t nowMs);
  // The retry opened a device: watched afresh from the next call.
  void reopened();

 private:
  Step lose(Step why, uint64_t nowMs);

  bool lost_ = false, removed_ = false, watching_ = false;
  uint64_t buffersSeen_ = 0, seenAtMs_ = 0, lastCallMs_ = 0, nextTryMs_ = 0;
};

}  // namespace koromu
