// Joystick 0 of the real window, driven through SDL's virtual joystick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "sdl/joystick_device.h"

namespace koromu {
namespace {

class VirtualJoystick : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override {
    device_.reset();
    if (stick_) SDL_JoystickClose(stick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Plugs in a stick of two axes and four buttons unless told otherwise; it must be the first one.
  // Its name makes its GUID, which a mapping is for.
  void plugIn(int axes = 2, int buttons = 4, int hats = 0, const char* name = "Plain stick") {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = name;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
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

  JoyInfoEx read() {
    JoyInfoEx info;
    EXPECT_EQ(device().getPosEx(0, info), JOYERR_NOERROR);
    return info;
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

// The hat counts as the stick at its ends, but only while the stick rests in the dead zone
// (0x6000..0xC000 in the platform's units, SDL's -8192..16384).
TEST_F(VirtualJoystick, ARawJoysticksFirstHatCountsAsTheStickWhileTheStickRests) {
  plugIn(2, 2, 1);
  struct Case {
    Uint8 hat;
    Sint16 x, y;
    int32_t platformX, platformY;
  };
  for (const Case& c : {Case{SDL_HAT_CENTERED, 0, 0, 32768, 32768}, Case{SDL_HAT_LEFT, 0, 0, 0, 32768},
                        Case{SDL_HAT_RIGHTDOWN, 0, 0, 65535, 65535}, Case{SDL_HAT_UP, -8192, 16384, 24576, 0},
                        Case{SDL_HAT_UP, 32767, 0, 65535, 32768}, Case{SDL_HAT_LEFT, 0, 16385, 32768, 49153}}) {
    SDL_JoystickSetVirtualHat(stick_, 0, c.hat);
    SDL_JoystickSetVirtualAxis(stick_, 0, c.x);
    SDL_JoystickSetVirtualAxis(stick_, 1, c.y);
    const JoyInfoEx info = read();
    EXPECT_EQ(info.dwXpos, c.platformX) << "hat " << int{c.hat} << ", SDL x " << c.x << " y " << c.y;
    EXPECT_EQ(info.dwYpos, c.platformY) << "hat " << int{c.hat} << ", SDL x " << c.x << " y " << c.y;
    EXPECT_EQ(info.dwButtons, 0);
  }
}

// A pad laid out unlike the raw reading: the left stick on axes 2 and 3, the D-pad on buttons 0,
// 1, 2 and 4, A on button 3 and B on button 5. Read raw, each would be something else.
TEST_F(VirtualJoystick, AGameControllerIsReadThroughItsMapping) {
  plugIn(4, 6, 0, "Test pad");
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(stick_), guid, sizeof guid);
  std::string(4, '0').copy(guid + 4, 4);  // as mapping databases write it: without the name's checksum
  ASSERT_GE(SDL_GameControllerAddMapping((std::string(guid) + ",Test pad,leftx:a2,lefty:a3,dpup:b0,dpdown:b1,"
                                                               "dpleft:b2,dpright:b4,a:b3,b:b5")
                                             .c_str()),
            0)
      << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(0));
  struct Case {
    std::array<Sint16, 4> axes;
    std::initializer_list<int> buttons;
    int32_t platformX, platformY, bits;
  };
  for (const Case& c : {Case{{0, 0, 0, 0}, {3}, 32768, 32768, 1}, Case{{0, 0, 0, 0}, {5}, 32768, 32768, 2},
                        Case{{-32768, 32767, 0, 0}, {}, 32768, 32768, 0}, Case{{0, 0, -32768, 32767}, {}, 0, 65535, 0},
                        Case{{0, 0, 0, 0}, {0}, 32768, 0, 0}, Case{{0, 0, 0, 0}, {4, 1}, 65535, 65535, 0},
                        Case{{0, 0, 0, 32767}, {0, 3, 5}, 32768, 65535, 3}}) {
    for (int axis = 0; axis < 4; ++axis) SDL_JoystickSetVirtualAxis(stick_, axis, c.axes[axis]);
    for (int button = 0; button < 6; ++button)
      SDL_JoystickSetVirtualButton(stick_, button, std::count(c.buttons.begin(), c.buttons.end(), button) ? 1 : 0);
    const JoyInfoEx info = read();
    EXPECT_EQ(info.dwXpos, c.platformX) << "raw axis 2 " << c.axes[2];
    EXPECT_EQ(info.dwYpos, c.platformY) << "raw axis 3 " << c.axes[3];
    EXPECT_EQ(info.dwButtons, c.bits);
  }
}

}  // namespace
}  // namespace koromu
