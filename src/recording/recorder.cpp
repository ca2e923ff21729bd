/*
 * Turns the game's events into script lines as they happen. Ticks are merely counted until another
 * event or a full run forces them out, so the other event methods call writeTicks() before their
 * own line; otherwise the event would land ahead of ticks that came before it. start() writes just
 * the header lines, without touching the count.
 */
#include "recording/recorder.h"

#include "recording/base64.h"

namespace koromu {

void Recorder::start(const RecordingStart& start) {
  line("# koromu recording");
  line("# seed " + std::to_string(start.seed));
  line("# progress " + std::to_string(start.continueStage) + " " + std::to_string(start.zoom));
  line("# stages " + (start.stagesSha256.empty() ? std::string("unknown") : start.stagesSha256));
  if (start.stageList) {
    const std::string text = Base64Encode(*start.stageList);
    // An empty list still gets its line, so it is carried as what it is.
    for (size_t at = 0; at == 0 || at < text.size(); at += kBase64PerLine) line("# stage-list " + text.substr(at, kBase64PerLine));
  }
  if (start.joystick) line("# joystick");
}

void Recorder::key(int16_t code) {
  writeTicks();
  line("key " + std::to_string(code));
}

void Recorder::tick() {
  if (++pendingTicks_ >= kTicksPerLine) writeTicks();
}

void Recorder::joystickRead(int result, const JoyInfoEx& info) {
  // A failed read gives the same line whatever its error code.
  const std::string text = result == JOYERR_NOERROR ? "joy " + std::to_string(info.dwXpos) + " " +
                                                          std::to_string(info.dwYpos) + " " +
                                                          std::to_string(info.dwButtons)
                                                    : "joyfail";
  // Writes a reading just when it differs from the last one written. Leaving before writeTicks()
  // keeps repeated readings from splitting a run of ticks.
  if (lastJoystick_ == text) return;
  writeTicks();
  line(text);
  lastJoystick_ = text;
}

void Recorder::close() {
  writeTicks();
  line("close");
}

void Recorder::stageListEdited() {
  writeTicks();
  line("# stage-list-edited");
}

void Recorder::writeTicks() {
  if (pendingTicks_ == 0) return;
  line(pendingTicks_ == 1 ? "tick" : "tick " + std::to_string(pendingTicks_));
  pendingTicks_ = 0;
}

void Recorder::line(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
}

}  // namespace koromu
