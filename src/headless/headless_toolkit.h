#pragma once
// The toolkit of scripted runs and tests: no window, no devices, a virtual clock and joystick.
// What the game sends outside is collected per event; drawing can be logged for tests.
#include <string>
#include <vector>

#include "toolkit/toolkit.h"
#include "toolkit/virtual_clock.h"
#include "toolkit/virtual_joystick.h"

namespace koromu {

class HeadlessToolkit : public Toolkit {
 public:
  struct Config {
    std::string programFolder = "./";
    uint64_t seed = 0;
    bool joystickPresent = false;
  };
  explicit HeadlessToolkit(Config config);

  VirtualClock clock;
  VirtualJoystick joystick;

  std::vector<std::string> out;      // notes of the current event
  bool windowClosed = false;
  bool keepDrawLog = false;
  std::vector<std::string> drawLog;  // "tile sx sy dx dy size", "clear P", "text x y rgb TEXT"
  std::vector<std::string> mciLog;   // every command sent to the music device
  int fontPoints = 12;

  Size screenSize() const override { return {1024, 768}; }
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }
  Size frameAllowance() const override;
  void showWindow() override {}
  void applyLayout() override {}
  void focusPict() override {}
  void closeWindow() override;
  std::string programFolder() const override { return config_.programFolder; }

  Size surfaceSize(SurfaceId surface) const override;
  void clearSurface(SurfaceId surface) override;
  void copyTile(SurfaceId surface, int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize) override;
  void setFontSize(int points) override { fontPoints = points; }
  Size measureText(std::string_view utf8) override;
  void printText(int left, int top, std::string_view utf8, uint32_t rgb) override;

  void playSound(const std::string&, uint32_t) override {}
  int sendMciString(const std::string& command, std::string* reply, int replyLength) override;

  int joySetCapture(int id, int periodMs, bool changedOnly) override {
    return joystickPort_->setCapture(id, periodMs, changedOnly);
  }
  void joyReleaseCapture(int id) override { joystickPort_->releaseCapture(id); }
  int joyGetPosEx(int id, JoyInfoEx& info) override { return joystickPort_->getPosEx(id, info); }
  // The game reads `port` from now on instead of the virtual joystick (one watched by a recording).
  void useJoystick(JoystickPort& port) { joystickPort_ = &port; }

  int64_t nowMs() override { return clock.nowMs(); }
  uint64_t clockSeed() override { return config_.seed; }
  void note(std::string_view what) override { out.emplace_back(what); }

 private:
  Config config_;
  JoystickPort* joystickPort_ = &joystick;
};

}  // namespace koromu
