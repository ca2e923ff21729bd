// Each track as the Windows build plays it, its recording on SDL2_mixer, heard through SDL's disk
// driver under Wine against the Linux window's synthesiser as the native test heard it (the file
// KOROMU_LINUX_MUSIC names: for each track a line of its seconds and decibels): as long and as
// loud as the page's recordings must be; a recording that cannot be played said once, and the
// track silent (tests/windows/window_layer_wine_test.cpp runs them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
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

// A folder, bytes of no recording, or a file larger than any track's in the recording's place:
// however often the track is played, that is said once and nothing is heard.
TEST_F(WindowsMusic, ARecordingThatCannotBePlayedIsSaidOnceAndTheTrackIsSilent) {
  namespace fs = std::filesystem;
  SetEnvironment("SDL_DISKAUDIODELAY", (dir_ / "out.raw").string());  // as above
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string why;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
      {"no recording", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "OggS but no more"; },
       "it is no recording SDL can play"},
      {"a file too large", [](const fs::path& p) { fs::resize_file((std::ofstream(p), p), std::uintmax_t{17} << 20); },
       "the file is larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    const fs::path folder = dir_ / c.name, track = folder / "Mofu0.mid";
    fs::create_directories(folder);
    fs::copy_file(KOROMU_WINDOWS_DAT "/Mofu0.mid", track);
    c.make(folder / "Mofu0.ogg");
    std::ostringstream said;
    std::streambuf* errors = std::cerr.rdbuf(said.rdbuf());
    const Heard heard = Measure(record([&] {
      SoundDevices devices;
      ASSERT_EQ(devices.sendMciString(OpenCommand(track.string()), nullptr, 0), 0);
      for (int play = 0; play < 3; ++play) {
        ASSERT_EQ(devices.sendMciString("play Midi from 0", nullptr, 0), 0);
        Wait(200);
      }
      ASSERT_EQ(devices.sendMciString("close Midi", nullptr, 0), 0);
    }));
    std::cerr.rdbuf(errors);
    EXPECT_EQ(heard.decibels, -200) << c.name << ": something was heard";
    const std::string message = "koromu: the recording " + (folder / "Mofu0.ogg").string() + " cannot be played: " + c.why;
    EXPECT_EQ(said.str().substr(0, message.size()), message) << c.name;
    EXPECT_EQ(said.str().find("koromu:", 1), std::string::npos) << c.name << ": said more than once: " << said.str();
  }
}

}  // namespace
}  // namespace koromu
