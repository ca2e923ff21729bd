#pragma once
// Playing while a recording is written: every event goes to the recorder and on to the game, and
// every joystick read the game makes is written as the device answered it.
#include "recording/recorder.h"
#include "toolkit/game_driver.h"
#include "toolkit/joystick_port.h"

namespace koromu {

class RecordingDriver : public GameDriver {
 public:
  RecordingDriver(GameDriver& inner, Recorder& recorder) : inner_(inner), recorder_(recorder) {}
  // The key goes out first, so a key that brings the game down is in the file.
  void keyPressed(int16_t code) override;
  // After the tick, so the joystick reads it made come before it in the file.
  void tickDue() override;
  void closeAsked() override;

 private:
  GameDriver& inner_;
  Recorder& recorder_;
};

class RecordingJoystick : public JoystickPort {
 public:
  RecordingJoystick(JoystickPort& device, Recorder& recorder) : device_(device), recorder_(recorder) {}
  int setCapture(int joystick, int periodMs, bool changedOnly) override {
    return device_.setCapture(joystick, periodMs, changedOnly);
  }
  void releaseCapture(int joystick) override { device_.releaseCapture(joystick); }
  int getPosEx(int joystick, JoyInfoEx& info) override;

 private:
  JoystickPort& device_;
  Recorder& recorder_;
};

}  // namespace koromu
