// Joystick 0 of the real window, driven through SDL's virtual joystick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "toolkit/sdl/joystick_device.h"

namespace koromu {
namespace {

class VirtualJoystick : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
  void TearDown() override {
    device_.reset();
    if (stick_) SDL_JoystickClose(stick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  // Plugs in a stick of two axes and four buttons; it must be the first one.
  void plugIn() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    if (index_ != 0) GTEST_SKIP() << "another joystick is plugged in";
    stick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
  }

  void unplug() {
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

  void set(Sint16 x, Sint16 y, std::initializer_list<int> buttonsDown) {
    SDL_JoystickSetVirtualAxis(stick_, 0, x);
    SDL_JoystickSetVirtualAxis(stick_, 1, y);
    for (int button = 0; button < 4; ++button)
      SDL_JoystickSetVirtualButton(stick_, button, std::count(buttonsDown.begin(), buttonsDown.end(), button) ? 1 : 0);
  }

  JoystickDevice& device() {
    if (!device_) device_ = std::make_unique<JoystickDevice>();
    return *device_;
  }

  int index_ = -1;
  SDL_Joystick* stick_ = nullptr;
  std::unique_ptr<JoystickDevice> device_;
};

TEST_F(VirtualJoystick, AxesSpanTheFullPlatformRangeAndButtonsAreBits) {
  plugIn();
  ASSERT_EQ(device().setCapture(0, 1, false), JOYERR_NOERROR);
  device().releaseCapture(0);
  struct Case {
    Sint16 x, y;
    std::initializer_list<int> buttons;
    int32_t platformX, platformY, bits;
  };
  for (const Case& c : {Case{-32768, 32767, {}, 0, 65535, 0}, Case{0, 0, {0}, 32768, 32768, 1},
                        Case{32767, -32768, {1}, 65535, 0, 2}, Case{-12000, 16000, {0, 1}, 20768, 48768, 3},
                        Case{0, 0, {2}, 32768, 32768, 4}}) {
    set(c.x, c.y, c.buttons);
    JoyInfoEx info;
    ASSERT_EQ(device().getPosEx(0, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, c.platformX) << "SDL x " << c.x;
    EXPECT_EQ(info.dwYpos, c.platformY) << "SDL y " << c.y;
    EXPECT_EQ(info.dwButtons, c.bits) << "SDL x " << c.x;
  }
}

TEST_F(VirtualJoystick, UnpluggingMakesReadsFailAndLeavesTheRecordAlone) {
  plugIn();
  ASSERT_EQ(device().setCapture(0, 1, false), JOYERR_NOERROR);
  set(-32768, 0, {});
  JoyInfoEx info;
  ASSERT_EQ(device().getPosEx(0, info), JOYERR_NOERROR);
  unplug();
  EXPECT_EQ(device().getPosEx(0, info), JOYERR_UNPLUGGED);
  EXPECT_EQ(info.dwXpos, 0);
  EXPECT_EQ(device().setCapture(0, 1, false), JOYERR_UNPLUGGED);
}

TEST_F(VirtualJoystick, OnlyJoystickZeroPresentAtTheStartIsUsed) {
  EXPECT_EQ(device().setCapture(0, 1, false), JOYERR_UNPLUGGED) << "no joystick yet";
  plugIn();
  EXPECT_EQ(device().setCapture(0, 1, false), JOYERR_UNPLUGGED) << "plugged in after the start";
  JoyInfoEx info;
  EXPECT_EQ(device().getPosEx(0, info), JOYERR_UNPLUGGED);

  device_.reset();
  EXPECT_EQ(device().setCapture(1, 1, false), JOYERR_UNPLUGGED) << "only joystick 0 answers";
  EXPECT_EQ(device().getPosEx(1, info), JOYERR_UNPLUGGED);
  EXPECT_EQ(device().setCapture(0, 1, false), JOYERR_NOERROR);
}

}  // namespace
}  // namespace koromu
