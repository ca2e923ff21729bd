/*
 * Parses plain decimal text into integers within a caller's bounds, giving nothing for malformed
 * input; the signed parser hands its digits to the unsigned one.
 */
#include "toolkit/numbers.h"

namespace koromu {

std::optional<uint64_t> ParseUnsigned(const std::string& text, uint64_t max) {
  // The largest uint64_t has 20 digits; leading zeros count too.
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Checked before multiplying, so value never wraps: with max 255, "256" stops at 25 > (255 -
    // 6) / 10 = 24.
    if (digit > max || value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<int64_t> ParseSigned(const std::string& text, int64_t min, int64_t max) {
  const bool negative = !text.empty() && text[0] == '-';
  const auto magnitude = ParseUnsigned(negative ? text.substr(1) : text, static_cast<uint64_t>(max) + (negative ? 1 : 0));
  if (!magnitude) return std::nullopt;
  const int64_t value = negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace koromu
