#pragma once
// A test with its own X server and a fresh folder for the program, holding a copy of the shipped
// Dat/; skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/sdl/xvfb_session.h"

namespace koromu {

class XvfbFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(session_.startServer()) << "Xvfb did not start";
    folder_ = std::filesystem::temp_directory_path() / ("koromu-xvfb-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::copy(KOROMU_SOURCE_DIR "/Dat", folder_ / "Dat", std::filesystem::copy_options::recursive);
  }

  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  XvfbSession session_{KOROMU_BINARY};
  std::filesystem::path folder_;  // given to the program as --data
};

// The same test with no window manager (false) and with openbox managing the window (true);
// skipped with openbox where it is not installed.
class XvfbWindowManagerFixture : public XvfbFixture, public ::testing::WithParamInterface<bool> {
 public:
  static std::string Name(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "None"; }

 protected:
  void SetUp() override {
    XvfbFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (GetParam()) {
      if (!XvfbSession::OnPath("openbox")) GTEST_SKIP() << "openbox is needed";
      ASSERT_TRUE(session_.startWindowManager()) << "openbox did not start";
    }
  }
};

}  // namespace koromu
