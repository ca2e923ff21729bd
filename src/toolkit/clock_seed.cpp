/*
 * Takes the system clock's tick count since its epoch as a seed.
 */
#include "toolkit/clock_seed.h"

#include <chrono>

namespace koromu {

uint64_t SeedFromClock() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace koromu
