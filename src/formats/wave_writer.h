#pragma once
// Mono 16-bit PCM wave files, built in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace koromu::wave {

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The whole file: RIFF header, fmt chunk and data chunk.
inline std::string MonoPcm16(const std::vector<int16_t>& samples, uint32_t rate) {
  std::string out = "RIFF";
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);        // fmt chunk size
  PutLe(out, 1, 2);         // PCM
  PutLe(out, 1, 2);         // mono
  PutLe(out, rate, 4);
  PutLe(out, rate * 2, 4);  // bytes per second
  PutLe(out, 2, 2);         // block align
  PutLe(out, 16, 2);        // bits per sample
  out += "data";
  PutLe(out, dataBytes, 4);
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace koromu::wave
