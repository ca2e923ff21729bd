#pragma once
// The clock of a game played from recorded events (a scripted run, a replay): it starts at
// 2000-01-01 00:00:00 and moves on 30 ms at the start of every tick and by nothing else, so a
// clear time is the ticks it took times 30 ms.
#include <cstdint>

namespace koromu {

class VirtualClock {
 public:
  int64_t nowMs() const { return ms_; }
  void tick() { ms_ += 30; }

 private:
  int64_t ms_ = 946684800000;  // 2000-01-01 00:00:00
};

}  // namespace koromu
