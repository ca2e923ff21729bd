/*
 * Moves periodic deadlines on and measures waits.
 */
#include "toolkit/timer_schedule.h"

namespace koromu {

void TimerSchedule::advance(int64_t nowMs) {
  deadline_ += interval_;
  // With interval 30 and deadline 100, now 200 gives 230, not 130.
  if (deadline_ <= nowMs) deadline_ = nowMs + interval_;
}

int64_t WaitUntilDue(int64_t nowMs, int64_t deadline) { return deadline > nowMs ? deadline - nowMs : 0; }

}  // namespace koromu
