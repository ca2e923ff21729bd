// The page's recordings of the eight tracks against the window's own synthesiser, both heard
// through SDL's disk driver as fast as it takes them: each as long to 10 ms and as loud to 1 dB.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/sdl/disk_audio.h"

namespace koromu {
namespace {

using PageMusic = DiskAudioTest;

TEST_F(PageMusic, EveryRecordingSoundsAsTheWindowPlaysItsTrack) {
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  for (int n = 0; n < 8; ++n) {
    const std::string name = "Mofu" + std::to_string(n);
    const Heard window = Measure(record([&] {
      SoundDevices devices;
      PlayThrough(devices, KOROMU_SOURCE_DIR "/Dat/" + name + ".mid");
    }));
    const Heard page = Measure(record([&] { PlayOnTheMixersDecoder(KOROMU_PAGE "/music/" + name + ".ogg"); }));
    EXPECT_GT(window.seconds, 5) << name;
    EXPECT_NEAR(page.seconds, window.seconds, kSameLengthSeconds) << name;
    EXPECT_NEAR(page.decibels, window.decibels, kSameLoudnessDecibels) << name;
    std::cout << name << ": " << window.seconds << " s, " << window.decibels << " dB in the window; " << page.seconds
              << " s, " << page.decibels << " dB in the page\n";
  }
}

}  // namespace
}  // namespace koromu
