// The Windows window layer's own tests (koromu_window_tests.exe, tests/windows/programs/) under
// Wine, each in a prefix of its own: the pads in an X server of their own, the music held to the
// Linux window's, which this test hears first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sdl/sound_devices.h"
#include "tests/sdl/disk_audio.h"
#include "tests/sdl/environment.h"
#include "tests/sdl/xvfb_session.h"
#include "tests/windows/wine.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;

Finished RunWindowLayerTests(const WinePrefix& prefix, const std::string& filter, const std::vector<std::string>& env) {
  return prefix.run({KOROMU_WINDOWS_BUILD "/koromu_window_tests.exe", "--gtest_filter=" + filter}, env);
}

using WineWindowLayer = WineTest;

TEST_F(WineWindowLayer, PadsComeAndGoAsInTheLinuxWindow) {
  if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb is needed";
  XvfbSession display("");
  ASSERT_TRUE(display.startServer()) << "Xvfb did not start";
  const Finished run = RunWindowLayerTests(*prefix_, "PadsWindowWine.*", {"DISPLAY=" + display.displayName()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test."), std::string::npos) << run.out;
}

// The Linux window's tracks heard here as the page's music test hears them, then the Windows
// ones held to them.
class WineMusic : public DiskAudioTest {
 protected:
  void SetUp() override {
    DiskAudioTest::SetUp();
    ASSERT_TRUE(prefix_.emplace(dir_ / "prefix").ready()) << "no Wine prefix to copy at " KOROMU_WINE_PREFIX;
  }
  void TearDown() override {
    prefix_.reset();
    DiskAudioTest::TearDown();
  }
  std::optional<WinePrefix> prefix_;
};

TEST_F(WineMusic, EveryTrackSoundsAsTheLinuxWindowPlaysIt) {
  SetEnvironment("SDL_DISKAUDIODELAY", "0");
  const fs::path figures = dir_ / "linux-music.txt";
  std::ofstream out(figures);
  for (int n = 0; n < 8; ++n) {
    const Heard heard = Measure(record([&] {
      SoundDevices devices;
      PlayThrough(devices, KOROMU_SOURCE_DIR "/Dat/Mofu" + std::to_string(n) + ".mid");
    }));
    out << heard.seconds << ' ' << heard.decibels << '\n';
  }
  out.close();
  const Finished run =
      RunWindowLayerTests(*prefix_, "WindowsMusic.EveryTrack*", {"KOROMU_LINUX_MUSIC=" + WindowsPath(figures)});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test."), std::string::npos) << run.out;
  std::cout << run.out;
}

TEST_F(WineMusic, ARecordingThatCannotBePlayedIsSaidOnceAndTheTrackIsSilent) {
  const Finished run = RunWindowLayerTests(*prefix_, "WindowsMusic.ARecording*", {});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test."), std::string::npos) << run.out;
}

}  // namespace
}  // namespace koromu
