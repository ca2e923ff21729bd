/*
 * Plays the recorded events in order, with next_ as the position and ticksPlayed_ as the progress
 * inside a folded tick line.
 */
#include "recording/replay_driver.h"

namespace koromu {

void ReplayDriver::tickDue() {
  for (int played = 0; played < speed_ && !finished(); ++played) playThroughNextTick();
}

void ReplayDriver::playThroughNextTick() {
  for (tellStageListEdits(); !finished(); tellStageListEdits()) {
    const ScriptEvent& event = events_[next_];
    switch (event.kind) {
      case ScriptEvent::Kind::Tick:
        clock_.tick();
        inner_.tickDue();
        // A "tick 3" line stays at next_ for three calls; ticksPlayed_ reaches 3 in the third, and
        // the line is left behind.
        if (++ticksPlayed_ == event.ticks) {
          ticksPlayed_ = 0;
          ++next_;
        }
        return;
      case ScriptEvent::Kind::Key:
        inner_.keyPressed(event.key);
        if (windowClosed_()) {
          // Jumping to the end makes finished() true, which also ends the loop over speed_ in
          // tickDue().
          next_ = events_.size();
          return;
        }
        break;
      case ScriptEvent::Kind::Joy:
        joystick_.set(event.x, event.y, event.buttons);
        break;
      case ScriptEvent::Kind::JoyFail:
        joystick_.failReads();
        break;
      case ScriptEvent::Kind::Close:
        next_ = events_.size();
        inner_.closeAsked();
        return;
      case ScriptEvent::Kind::None:
        break;
    }
    ++next_;
  }
}

void ReplayDriver::tellStageListEdits() {
  for (; nextEdit_ < stageListEdits_.size() && stageListEdits_[nextEdit_] <= next_; ++nextEdit_)
    if (stageListEdited) stageListEdited();
}

}  // namespace koromu
