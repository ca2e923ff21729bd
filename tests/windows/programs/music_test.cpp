// Each track as the Windows build plays it, its recording on SDL2_mixer, heard through SDL's disk
// driver under Wine against the Linux window's synthesiser as the native test heard it (the file
// KOROMU_LINUX_MUSIC names: for each track a line of its seconds and decibels): as long and as
// loud as the page's recordings must be (tests/windows/window_layer_wine_test.cpp runs it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/sdl/disk_audio.h"
#include "tests/sdl/environment.h"

namespace koromu {
namespace {

using WindowsMusic = DiskAudioTest;

TEST_F(WindowsMusic, EveryTrackSoundsAsTheLinuxWindowPlaysIt) {
  const char* figures = std::getenv("KOROMU_LINUX_MUSIC");
  if (!figures) GTEST_SKIP() << "KOROMU_LINUX_MUSIC names no file of the Linux window's figures";
  std::ifstream linuxFigures(figures);
  // As fast as the driver takes it. SDL 2.26 on Windows reads the file's name and the delay into one
  // buffer, the delay last, so the file is named by the delay: its path, read as a delay of 0.
  SetEnvironment("SDL_DISKAUDIODELAY", (dir_ / "out.raw").string());
  for (int n = 0; n < 8; ++n) {
    const std::string name = "Mofu" + std::to_string(n);
    Heard window;
    ASSERT_TRUE(linuxFigures >> window.seconds >> window.decibels) << figures << " has no figures for " << name;
    const Heard windows = Measure(record([&] {
      SoundDevices devices;
      PlayThrough(devices, KOROMU_WINDOWS_DAT "/" + name + ".mid");
    }));
    EXPECT_NEAR(windows.seconds, window.seconds, kSameLengthSeconds) << name;
    EXPECT_NEAR(windows.decibels, window.decibels, kSameLoudnessDecibels) << name;
    std::cout << name << ": " << window.seconds << " s, " << window.decibels << " dB in the Linux window; "
              << windows.seconds << " s, " << windows.decibels << " dB on Windows\n";
  }
}

}  // namespace
}  // namespace koromu
