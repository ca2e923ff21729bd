// Joystick 0 of the real window, driven through SDL's virtual joystick: pads that come and go,
// their mappings, the player's mapping file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/key_codes.h"
#include "sdl/controller_mappings.h"
#include "sdl/joystick_device.h"
#include "tests/core/memory_files.h"

namespace koromu {
namespace {

// A virtual stick plugged in for a test, until it is pulled out.
struct Plugged {
  SDL_Joystick* stick = nullptr;  // the test's own handle, to move it
  // Where SDL lists it now: the list closes up when one before it goes.
  int index() const {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(stick)) return i;
    return -1;
  }
};

class VirtualJoystick : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "another joystick is plugged in";
  }
  void TearDown() override {
    device_.reset();
    while (!plugged_.empty()) unplug(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Plugs in a stick of two axes and four buttons unless told otherwise, after those plugged in
  // already. Its name makes its GUID, which a mapping is for.
  Plugged& plugIn(int axes = 2, int buttons = 4, int hats = 0, const char* name = "Plain stick") {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    plugged_.push_back({SDL_JoystickOpen(index)});
    EXPECT_NE(plugged_.back().stick, nullptr) << SDL_GetError();
    return plugged_.back();
  }

  // The n-th of those still plugged in.
  void unplug(size_t n) {
    const Plugged gone = plugged_[n];
    plugged_.erase(plugged_.begin() + static_cast<std::ptrdiff_t>(n));
    const int index = gone.index();
    SDL_JoystickClose(gone.stick);
    SDL_JoystickDetachVirtual(index);
  }

  SDL_Joystick* stick(size_t n = 0) { return plugged_[n].stick; }

  void set(Sint16 x, Sint16 y, std::initializer_list<int> buttonsDown, size_t n = 0) {
    SDL_JoystickSetVirtualAxis(stick(n), 0, x);
    SDL_JoystickSetVirtualAxis(stick(n), 1, y);
    for (int button = 0; button < SDL_JoystickNumButtons(stick(n)); ++button)
      SDL_JoystickSetVirtualButton(stick(n), button, std::count(buttonsDown.begin(), buttonsDown.end(), button) ? 1 : 0);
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

  // Maps every stick named `name`: its GUID as mapping databases write it, without the name's
  // checksum, which SDL 2.26 needs to match a virtual stick.
  static std::string MappingGuid(SDL_Joystick* stick) {
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(stick), guid, sizeof guid);
    std::string(4, '0').copy(guid + 4, 4);
    return guid;
  }
  static void AddMapping(SDL_Joystick* stick, const std::string& name, const std::string& fields) {
    ASSERT_GE(SDL_GameControllerAddMapping((MappingGuid(stick) + "," + name + "," + fields).c_str()), 0) << SDL_GetError();
  }

  std::vector<Plugged> plugged_;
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
  unplug(0);
  EXPECT_EQ(device().getPosEx(0, info), JOYERR_UNPLUGGED);
  EXPECT_EQ(info.dwXpos, 0);
  EXPECT_EQ(device().setCapture(0, 1, false), JOYERR_NOERROR) << "the next pad plugged in is read";
}

// The probe finds joystick support whether or not a pad is there; a pad plugged in at any time
// is read at once. Of two, the first connected steers, then the next when it goes.
TEST_F(VirtualJoystick, PadsPluggedInAtAnyTimeAreReadTheFirstConnectedSteering) {
  JoyInfoEx info;
  EXPECT_EQ(device().setCapture(0, 1, false), JOYERR_NOERROR) << "no pad yet";
  EXPECT_EQ(device().getPosEx(0, info), JOYERR_UNPLUGGED);
  EXPECT_EQ(device().setCapture(1, 1, false), JOYERR_UNPLUGGED) << "only joystick 0 answers";

  plugIn();
  set(-32768, 0, {0});
  EXPECT_EQ(read().dwXpos, 0) << "plugged in after the start";
  plugIn();
  set(32767, 0, {1}, 1);
  EXPECT_EQ(read().dwXpos, 0) << "the second one waits";
  EXPECT_EQ(device().getPosEx(1, info), JOYERR_UNPLUGGED);

  unplug(0);
  EXPECT_EQ(read().dwXpos, 65535) << "the second one steers once the first has gone";
  EXPECT_EQ(read().dwButtons, 2);
  plugIn();  // the first one back: SDL lists it after the second, which keeps steering
  set(-32768, 0, {}, 1);
  EXPECT_EQ(read().dwXpos, 65535);
  unplug(0);
  EXPECT_EQ(read().dwXpos, 0) << "and now the first one again";
  unplug(0);
  EXPECT_EQ(device().getPosEx(0, info), JOYERR_UNPLUGGED);
  plugIn();
  set(0, 0, {});
  EXPECT_EQ(read().dwXpos, 32768) << "a pad plugged in again";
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
    SDL_JoystickSetVirtualHat(stick(), 0, c.hat);
    SDL_JoystickSetVirtualAxis(stick(), 0, c.x);
    SDL_JoystickSetVirtualAxis(stick(), 1, c.y);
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
  AddMapping(stick(), "Test pad", "leftx:a2,lefty:a3,dpup:b0,dpdown:b1,dpleft:b2,dpright:b4,a:b3,b:b5");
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
    for (int axis = 0; axis < 4; ++axis) SDL_JoystickSetVirtualAxis(stick(), axis, c.axes[axis]);
    for (int button = 0; button < 6; ++button)
      SDL_JoystickSetVirtualButton(stick(), button, std::count(c.buttons.begin(), c.buttons.end(), button) ? 1 : 0);
    const JoyInfoEx info = read();
    EXPECT_EQ(info.dwXpos, c.platformX) << "raw axis 2 " << c.axes[2];
    EXPECT_EQ(info.dwYpos, c.platformY) << "raw axis 3 " << c.axes[3];
    EXPECT_EQ(info.dwButtons, c.bits);
  }
}

// Start and Back of the pad that steers stand for F3 and Esc; no other button, no other pad,
// and no raw joystick, whose buttons have no names, gives a key.
TEST_F(VirtualJoystick, StartAndBackOfTheSteeringPadStandForF3AndEsc) {
  Plugged& raw = plugIn(2, 8);
  const auto press = [](SDL_Joystick* from, Uint8 button) {
    SDL_ControllerButtonEvent event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.which = SDL_JoystickInstanceID(from);
    event.button = button;
    event.state = SDL_PRESSED;
    return event;
  };
  read();
  for (Uint8 button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
    EXPECT_EQ(device().keyFor(press(raw.stick, button)), 0) << "raw, button " << int{button};

  unplug(0);
  plugIn(2, 8, 0, "Test pad");
  AddMapping(stick(), "Test pad", "leftx:a0,lefty:a1,a:b0,b:b1,back:b4,guide:b5,start:b6");
  plugIn(2, 8, 0, "Test pad");
  EXPECT_EQ(device().keyFor(press(stick(), SDL_CONTROLLER_BUTTON_START)), 0) << "before a read found the pad";
  read();
  struct Case {
    size_t pad;
    SDL_GameControllerButton button;
    int key;
  };
  for (const Case& c : {Case{0, SDL_CONTROLLER_BUTTON_START, VK_F3}, Case{0, SDL_CONTROLLER_BUTTON_BACK, VK_ESCAPE},
                        Case{0, SDL_CONTROLLER_BUTTON_A, 0}, Case{0, SDL_CONTROLLER_BUTTON_GUIDE, 0},
                        Case{1, SDL_CONTROLLER_BUTTON_START, 0}, Case{1, SDL_CONTROLLER_BUTTON_BACK, 0}})
    EXPECT_EQ(device().keyFor(press(stick(c.pad), c.button)), c.key) << "pad " << c.pad << ", button " << c.button;
  unplug(0);
  read();
  EXPECT_EQ(device().keyFor(press(stick(0), SDL_CONTROLLER_BUTTON_BACK)), VK_ESCAPE) << "the pad that steers now";
}

// The player's gamecontrollerdb.txt: this platform's lines apply, other platforms' are passed
// over, and the lines SDL cannot use are said once, by number.
TEST_F(VirtualJoystick, ThePlayersMappingFileAddsThisPlatformsLinesAndNamesTheBadOnesOnce) {
  Plugged& pad = plugIn(4, 6, 0, "File pad");
  const std::string guid = MappingGuid(pad.stick);
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "koromu-pad-mappings";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / kControllerMappingsFile).string();
  std::ofstream(path, std::ios::binary) << "# Linux\n\n"
                                        << "platform:Linux\n"                              // 3: no GUID
                                        << guid << ",File pad,a:b3,b:b5\n"                // 4: no platform
                                        << guid << ",File pad,a:b3,b:b5,leftx:a2,lefty:a3,platform:Linux,\r\n"
                                        << "03000000,platform:Linux\n"                    // 6: no name
                                        << guid << ",File pad,a:b0,b:b1,platform:Windows,\n";
  DiskFiles files;
  std::ostringstream errors;
  device().useMappings(ControllerMappings(files, path, errors));
  EXPECT_EQ(errors.str(), "koromu: the pad mappings " + path +
                              ": skipped lines 3, 4 (no platform: field), 6, which SDL cannot use as mappings; the "
                              "other lines apply\n");
  SDL_JoystickSetVirtualButton(pad.stick, 3, 1);
  SDL_JoystickSetVirtualAxis(pad.stick, 2, -32768);
  const JoyInfoEx info = read();
  ASSERT_TRUE(SDL_IsGameController(0));
  EXPECT_EQ(info.dwButtons, 1) << "button 3 is A on Linux";
  EXPECT_EQ(info.dwXpos, 0) << "the left stick is on axis 2";

  std::ostringstream many;
  std::string lines;
  for (int i = 0; i < 12; ++i) lines += "no mapping\n";
  std::ofstream(path, std::ios::binary) << lines;
  ControllerMappings{files, path, many};
  EXPECT_NE(many.str().find(": skipped lines 1 (no platform: field), 2 (no platform: field), "), std::string::npos) << many.str();
  EXPECT_NE(many.str().find(", 10 (no platform: field) and 2 more, which"), std::string::npos) << many.str();

  std::filesystem::remove(path);
  std::ostringstream missing;
  ControllerMappings{files, path, missing};
  EXPECT_EQ(missing.str(), "");
  std::filesystem::create_directory(path);
  std::ostringstream folderInstead;
  ControllerMappings{files, path, folderInstead};
  EXPECT_EQ(folderInstead.str(), "koromu: cannot read the pad mappings " + path + ": " + std::strerror(EISDIR) + "\n");
  std::filesystem::remove_all(folder);
}

// SDL gives a pad of known vendor and product a mapping written for another version of it, also
// when the file's lines are handed to it only once the pad is there.
TEST_F(VirtualJoystick, AMappingForAnotherVersionOfThePadMapsItAsSdlWould) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.naxes = 2;
  desc.nbuttons = 4;
  desc.vendor_id = 0x1234;
  desc.product_id = 0x5678;
  desc.name = "Versioned pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  plugged_.push_back({SDL_JoystickOpen(index)});
  std::string guid = MappingGuid(stick());
  guid.replace(24, 4, "0201");  // bytes 12 and 13: the version
  test::MemoryFiles files;
  files.contents["db"] = guid + ",Versioned pad,a:b2,b:b3,platform:Linux,\n";
  std::ostringstream errors;
  device().useMappings(ControllerMappings(files, "db", errors));
  EXPECT_EQ(errors.str(), "");
  set(0, 0, {2});
  EXPECT_EQ(read().dwButtons, 1) << "button 2 is A in the file's mapping";
  EXPECT_TRUE(SDL_IsGameController(index));
}

}  // namespace
}  // namespace koromu
