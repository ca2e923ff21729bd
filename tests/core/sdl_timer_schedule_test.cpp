#include "toolkit/timer_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace koromu {
namespace {

// A fake clock and the window loop's use of a schedule: wake at the deadline (plus the
// scheduler's lateness), run the handler (which costs time), move the deadline on.
struct FakeLoop {
  int64_t now = 1000;
  TimerSchedule timer{30};
  std::vector<int64_t> firedAt;

  void runUntil(int64_t end, int64_t wakeLateness, int64_t handlerCost) {
    while (now < end) {
      if (timer.due(now)) {
        firedAt.push_back(now);
        now += handlerCost;
        timer.advance(now);
      } else {
        now += WaitUntilDue(now, timer.deadline()) + wakeLateness;
      }
    }
  }
};

TEST(SdlTimerSchedule, LatenessDoesNotAccumulateOverMinutes) {
  FakeLoop loop;
  loop.timer.start(loop.now);
  const int64_t t0 = loop.now;
  loop.runUntil(t0 + 5 * 60 * 1000, /*wakeLateness=*/4, /*handlerCost=*/7);
  // Every event is a little late, but the n-th one is late by the same few ms as the first.
  ASSERT_GE(loop.firedAt.size(), 9999u);
  for (size_t n = 0; n < loop.firedAt.size(); ++n) {
    const int64_t ideal = t0 + 30 * static_cast<int64_t>(n + 1);
    ASSERT_GE(loop.firedAt[n], ideal) << n;
    ASSERT_LE(loop.firedAt[n], ideal + 4) << n;
  }
}

TEST(SdlTimerSchedule, AStallIsFollowedByOneEventNotABurst) {
  FakeLoop loop;
  loop.timer.start(loop.now);
  loop.runUntil(loop.now + 301, 0, 0);
  ASSERT_EQ(loop.firedAt.size(), 10u);
  // The machine stalls for a second inside a handler.
  const int64_t stallEnd = loop.now + 1000;
  loop.firedAt.clear();
  loop.runUntil(loop.now + 1, 0, 1000);
  EXPECT_EQ(loop.firedAt.size(), 1u);
  EXPECT_EQ(loop.timer.deadline(), stallEnd + 30);
  loop.firedAt.clear();
  loop.runUntil(stallEnd + 95, 0, 0);
  EXPECT_EQ(loop.firedAt, (std::vector<int64_t>{stallEnd + 30, stallEnd + 60, stallEnd + 90}));
}

TEST(SdlTimerSchedule, SlightlyLateHandlerKeepsTheGrid) {
  TimerSchedule timer(100);
  timer.start(0);
  EXPECT_FALSE(timer.due(99));
  EXPECT_TRUE(timer.due(100));
  timer.advance(180);  // ran late, but before the next deadline
  EXPECT_EQ(timer.deadline(), 200);
  timer.advance(300);  // the next one ran past its successor's deadline: skip it, no burst
  EXPECT_EQ(timer.deadline(), 400);
  EXPECT_EQ(WaitUntilDue(350, timer.deadline()), 50);
  EXPECT_EQ(WaitUntilDue(450, timer.deadline()), 0);
}

}  // namespace
}  // namespace koromu
