// When the audio device counts as gone and when another open is tried, against devices that
// behave as the drivers do: PulseAudio's reports removal, PipeWire's stops asking for audio,
// PulseAudio asks nothing for two seconds once opened, and a stopped program asks nothing.
#include "sdl/sound_loss_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace koromu {
namespace {

using Step = SoundLossWatch::Step;
constexpr uint64_t kNever = ~0ull;
constexpr uint64_t kLoopMs = 500;  // the window loop calls the watch every half second

struct Interval {
  uint64_t from = kNever, until = kNever;
  bool holds(uint64_t t) const { return t >= from && t < until; }
};

// A game calling the watch from its loop, over a device that asks for a buffer at every call
// unless told otherwise.
struct Session {
  const char* what;
  uint64_t untilMs = 10000;
  uint64_t stopsAskingAt = kNever;  // asks nothing from then until a device is opened again
  Interval quiet = {};                 // asks nothing then, on its own (a server filling ahead)
  Interval programStopped = {};        // no calls at all, and the device asks nothing either
  uint64_t removedAt = kNever;      // SDL reports the device gone (it asks nothing from then on)
  uint64_t removedAgainAt = kNever;
  uint64_t openableFrom = 0;        // from then on, an open succeeds
  struct Expected {
    Step step;
    uint64_t earliest, latest;
  };
  std::vector<Expected> expected = {};// every step but None, in order
};

const char* Name(Step step) {
  switch (step) {
    case Step::None: return "None";
    case Step::Removed: return "Removed";
    case Step::Silent: return "Silent";
    case Step::Retry: return "Retry";
  }
  return "?";
}

std::string Play(const Session& s) {
  SoundLossWatch watch;
  uint64_t buffers = 0, reopenedAt = 0;
  bool open = true;
  std::string heard;
  for (uint64_t t = 0; t < s.untilMs; t += kLoopMs) {
    if (s.programStopped.holds(t)) continue;
    for (const uint64_t at : {s.removedAt, s.removedAgainAt})
      if (at != kNever && at <= t && at > t - kLoopMs) watch.removed();
    const uint64_t goneAt = std::min(s.stopsAskingAt, s.removedAt);
    const bool stopped = goneAt <= t && reopenedAt <= goneAt;
    if (open && !stopped && !s.quiet.holds(t)) ++buffers;
    const Step step = watch.next(buffers, t);
    if (step == Step::None) continue;
    heard += std::string(Name(step)) + "@" + std::to_string(t) + " ";
    if (step == Step::Removed || step == Step::Silent) open = false;
    if (step == Step::Retry && t >= s.openableFrom) {
      watch.reopened();
      open = true;
      reopenedAt = t;
    }
  }
  return heard;
}

bool Matches(const Session& s, const std::string& heard) {
  size_t at = 0;
  for (const Session::Expected& e : s.expected) {
    const std::string name = std::string(Name(e.step)) + "@";
    if (heard.compare(at, name.size(), name) != 0) return false;
    at += name.size();
    const size_t end = heard.find(' ', at);
    const uint64_t t = std::stoull(heard.substr(at, end - at));
    if (t < e.earliest || t > e.latest) return false;
    at = end + 1;
  }
  return at == heard.size();
}

TEST(SoundLossWatch, LosesOnlyAGoneDeviceAndRetriesEveryHalfSecondUntilOneOpens) {
  const Session sessions[] = {
      {.what = "a device that keeps asking"},
      {.what = "PulseAudio filling two and a half seconds ahead once opened", .quiet = {0, 2500}},
      {.what = "a server gone from under PipeWire's driver: three silent seconds, then a retry at once and "
               "every half second until the server is back",
       .stopsAskingAt = 1000,
       .openableFrom = 5000,
       .expected = {{Step::Silent, 3500, 3500},
                    {Step::Retry, 4000, 4000},
                    {Step::Retry, 4500, 4500},
                    {Step::Retry, 5000, 5000}}},
      {.what = "PulseAudio's driver reporting the device removed; a retry finds another at once",
       .removedAt = 1000,
       .expected = {{Step::Removed, 1000, 1000}, {Step::Retry, 1500, 1500}}},
      {.what = "a removal reported again while the device is closed is no second loss",
       .removedAt = 1000,
       .removedAgainAt = 1100,
       .openableFrom = 2000,
       .expected = {{Step::Removed, 1000, 1000}, {Step::Retry, 1500, 1500}, {Step::Retry, 2000, 2000}}},
      {.what = "the device opened again is watched afresh: PulseAudio filling ahead is no loss",
       .quiet = {2000, 4500},
       .removedAt = 1000,
       .openableFrom = 1500,
       .expected = {{Step::Removed, 1000, 1000}, {Step::Retry, 1500, 1500}}},
      {.what = "a program stopped for five seconds, its device a moment longer, loses nothing",
       .quiet = {6000, 6100},
       .programStopped = {1000, 6000}},
      {.what = "after a stop, a device that never asks again is gone three seconds later",
       .untilMs = 12000,
       .stopsAskingAt = 6000,
       .programStopped = {1000, 6000},
       .expected = {{Step::Silent, 9000, 9000}, {Step::Retry, 9500, 9500}}},
  };
  for (const Session& s : sessions) {
    const std::string heard = Play(s);
    EXPECT_TRUE(Matches(s, heard)) << s.what << ": " << heard;
  }
}

}  // namespace
}  // namespace koromu
