/*
 * Turns the caller's buffer count and clock into one step per call: a loss is reported once, then
 * retries follow until reopened() ends them.
 */
#include "sdl/sound_loss_watch.h"

namespace koromu {

SoundLossWatch::Step SoundLossWatch::next(uint64_t buffers, uint64_t nowMs) {
  const bool watchedSinceLastCall = watching_ && nowMs - lastCallMs_ < kUnwatchedMs;
  watching_ = true;
  lastCallMs_ = nowMs;
  if (lost_) {
    removed_ = false;  // that device is closed already
    if (nowMs < nextTryMs_) return Step::None;
    nextTryMs_ = nowMs + kRetryMs;
    return Step::Retry;
  }
  if (removed_) return lose(Step::Removed, nowMs);
  // After a gap of kUnwatchedMs or more the silence is timed afresh: calls at 0, 500 and then 9000
  // ms report nothing, though 8500 exceeds kSilentMs.
  if (!watchedSinceLastCall || buffers != buffersSeen_) {
    buffersSeen_ = buffers;
    seenAtMs_ = nowMs;
  } else if (nowMs - seenAtMs_ >= kSilentMs) {
    return lose(Step::Silent, nowMs);
  }
  return Step::None;
}

SoundLossWatch::Step SoundLossWatch::lose(Step why, uint64_t nowMs) {
  lost_ = true;
  removed_ = false;
  nextTryMs_ = nowMs;  // at the next call: another device may be there already
  return why;
}

void SoundLossWatch::reopened() {
  lost_ = false;
  watching_ = false;
}

}  // namespace koromu
