#pragma once
// When a periodic timer is due next, on absolute deadlines (start + n x interval), so a late
// handler never shifts the ones after it; after a stall the timer skips ahead instead of
// firing a burst of catch-up events. Times are milliseconds of any monotonic clock.
#include <cstdint>

namespace koromu {

class TimerSchedule {
 public:
  explicit TimerSchedule(int64_t intervalMs) : interval_(intervalMs) {}

  // The first event comes one interval after nowMs.
  void start(int64_t nowMs) { deadline_ = nowMs + interval_; }
  bool due(int64_t nowMs) const { return nowMs >= deadline_; }
  // The event has run: the next deadline is one interval on, or one interval from now when
  // even that has already passed.
  void advance(int64_t nowMs);
  int64_t deadline() const { return deadline_; }
  int64_t interval() const { return interval_; }

 private:
  int64_t interval_;
  int64_t deadline_ = 0;
};

// Milliseconds to wait from nowMs until the earlier deadline, never negative.
int64_t WaitUntilDue(int64_t nowMs, int64_t deadline);

}  // namespace koromu
