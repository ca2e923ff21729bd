#pragma once
// Writes a game as it is played, as a script that a scripted run or a replay plays again:
// a header of comment lines (the stage list carried in base64 among them, so the recording
// replays without the folder's list), then one line per event, runs of ticks folded into "tick N".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "toolkit/toolkit.h"

namespace koromu {

struct RecordingStart {
  uint64_t seed = 0;
  int continueStage = 0, zoom = 1;  // as the progress file gave them at start
  std::string stagesSha256;         // of the stage list file, empty when it could not be read
  std::optional<std::string> stageList;  // the stage list's bytes, when they are carried along
  bool joystick = false;            // a joystick answered the start-up probe
};

class Recorder {
 public:
  // Every line goes out at once, so a crash loses at most the ticks of the run not yet written.
  explicit Recorder(std::ostream& out) : out_(out) {}

  void start(const RecordingStart& start);
  void key(int16_t code);
  void tick();
  // Every joystick read the game makes, as the device answered it.
  void joystickRead(int result, const JoyInfoEx& info);
  void close();
  // The game read a stage list other than the one carried: a comment line, which a scripted run
  // skips, and at which a replay says that it may play differently from there.
  void stageListEdited();

 private:
  static constexpr int kTicksPerLine = 33;  // a tick line at least once a second
  static constexpr size_t kBase64PerLine = 76;
  void writeTicks();
  void line(const std::string& text);

  std::ostream& out_;
  int pendingTicks_ = 0;
  std::optional<std::string> lastJoystick_;  // the last joystick line written
};

}  // namespace koromu
