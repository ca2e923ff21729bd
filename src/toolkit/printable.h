#pragma once
// Bytes from a file, the command line or the environment as a message quotes them.
#include <string>
#include <string_view>

namespace koromu {

// Control characters (C0 and C1), DEL and every byte that is not part of valid UTF-8 become
// \xNN, two upper-case hex digits per byte, so a message never hands the terminal an escape
// sequence; so do the invisible characters that could hide or reorder what a message shows: the
// format characters (the byte-order mark U+FEFF, the bidirectional controls U+202A-U+202E and
// U+2066-U+2069, the zero-width ones, ...) and the line and paragraph separators. Everything
// else, Japanese included, stays as it is.
std::string Printable(std::string_view bytes);

}  // namespace koromu
