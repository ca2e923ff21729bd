// The pads scenario (tests/sdl/pads_scenario.h) on SDL's Windows joystick support, in the window
// under Wine; the native tests run it in an X server of their own (tests/windows/pads_wine_test.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/sdl/pads_scenario.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;

class PadsWindowWine : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(KOROMU_SOURCE_DIR "/Dat", folder_ / "Dat", fs::copy_options::recursive);
    std::string skip;
    ASSERT_TRUE(StartSdlForPads(skip));
    if (!skip.empty()) GTEST_SKIP() << skip;
  }
  void TearDown() override {
    StopSdlForPads();
    fs::remove_all(folder_);
  }

  fs::path folder_ = fs::temp_directory_path() / ("koromu-pads-" + std::to_string(GetCurrentProcessId()));
};

TEST_F(PadsWindowWine, PadsComeAndGoAndAPadAlonePausesGoesBackAndLeaves) { PlayPadsScenario(folder_); }

}  // namespace
}  // namespace koromu
