// The pads scenario (tests/sdl/pads_scenario.h) on the Linux window under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/sdl/pads_scenario.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

class PadsWindowXvfb : public XvfbFixture {
 protected:
  void SetUp() override {
    XvfbFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
    // here before session_ is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // Both variables are set before StartSdlForPads, because SDL_Init chooses the video driver and
    // connects to the display.
    setenv("DISPLAY", session_.displayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string skip;
    ASSERT_TRUE(StartSdlForPads(skip));
    if (!skip.empty()) GTEST_SKIP() << skip;
  }
  void TearDown() override {
    StopSdlForPads();
    XvfbFixture::TearDown();
  }
};

TEST_F(PadsWindowXvfb, PadsComeAndGoAndAPadAlonePausesGoesBackAndLeaves) { PlayPadsScenario(folder_); }

}  // namespace
}  // namespace koromu
