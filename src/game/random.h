#pragma once
#include <cstdint>

namespace koromu {

// SplitMix64: the game's one random generator, in scripted runs and normal play alike.
class SplitMix64 {
 public:
  void seed(uint64_t s) { state_ = s; }
  uint64_t nextBits() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A uniform real in [0, 1).
  double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

 private:
  uint64_t state_ = 0;
};

}  // namespace koromu
