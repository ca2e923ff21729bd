#pragma once
// Bytes from a file, the command line or the environment as a message quotes them.
#include <string>
#include <string_view>

namespace koromu {

// Control characters (C0 and C1), DEL and every byte that is not part of valid UTF-8 become
// \xNN, two upper-case hex digits per byte, so a message never hands the terminal an escape
// sequence; everything else, Japanese included, stays as it is.
std::string Printable(std::string_view bytes);

}  // namespace koromu
