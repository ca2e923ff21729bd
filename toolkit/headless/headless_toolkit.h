#pragma once
// The toolkit of scripted runs and tests: no window, no devices, a virtual clock and joystick.
// What the game sends outside is collected per event; drawing can be logged for tests.
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace koromu {

class HeadlessToolkit : public Toolkit {
 public:
  struct Config {
    std::string programFolder = "./";
    uint64_t seed = 0;
    bool joystickPresent = false;
  };
  explicit HeadlessToolkit(Config config);

  // The virtual clock: starts at 2000-01-01 00:00:00 and moves only when told.
  void advanceClock(int64_t ms) { clockMs_ += ms; }

  // The virtual joystick.
  void setJoystick(int32_t x, int32_t y, int32_t buttons);
  void failJoystickReads() { joyReadsFail_ = true; }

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

  int joySetCapture(int joystick, int periodMs, bool changedOnly) override;
  void joyReleaseCapture(int) override {}
  int joyGetPosEx(int joystick, JoyInfoEx& info) override;

  int64_t nowMs() override { return clockMs_; }
  uint64_t clockSeed() override { return config_.seed; }
  void note(std::string_view what) override { out.emplace_back(what); }

 private:
  Config config_;
  int64_t clockMs_ = 946684800000;  // 2000-01-01 00:00:00
  int32_t joyX_ = 32767, joyY_ = 32767, joyButtons_ = 0;
  bool joyReadsFail_ = false;
};

}  // namespace koromu
