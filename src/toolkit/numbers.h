#pragma once
// Strict decimal numbers, as the command line, scripts and recordings write them.
#include <cstdint>
#include <optional>
#include <string>

namespace koromu {

// Digits only (with a leading minus where signed), no blanks, in range.
std::optional<uint64_t> ParseUnsigned(const std::string& text, uint64_t max);
std::optional<int64_t> ParseSigned(const std::string& text, int64_t min, int64_t max);

}  // namespace koromu
