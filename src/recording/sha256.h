#pragma once
// SHA-256, to tell whether a recording was made with the same stage list.
#include <string>
#include <string_view>

namespace koromu {

// The digest of the bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace koromu
