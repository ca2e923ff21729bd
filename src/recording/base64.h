#pragma once
// Base64 (RFC 4648, with padding), to carry a file's bytes inside a text recording.
#include <optional>
#include <string>
#include <string_view>

namespace koromu {

std::string Base64Encode(std::string_view bytes);

// The bytes, or nothing when the text is not strict base64: a length that is a multiple of
// four, only the alphabet's characters, padding only at the end, no stray bits.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace koromu
