#pragma once
#include <cstdint>

namespace koromu {

// The seed of a normal start: the clock's count, different at every start.
uint64_t SeedFromClock();

}  // namespace koromu
