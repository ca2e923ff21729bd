#pragma once
// One line of a script (or of a recording, which is a script): what event it stands for.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>

namespace koromu {

struct ScriptEvent {
  enum class Kind { None, Tick, Key, Joy, JoyFail, Close };
  Kind kind = Kind::None;  // None: a blank line or a comment
  int64_t ticks = 0;       // Tick: how many in a row
  int16_t key = 0;         // Key: the virtual-key code
  int32_t x = 0, y = 0, buttons = 0;  // Joy
};

class BadScriptLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest line a script or a recording may hold, without its line break.
inline constexpr size_t kLongestScriptLine = size_t{1} << 20;

// std::getline for scripts and recordings: the next line into text, without its line break;
// false at the end of the input (a last line without its line break is read, and leaves in.eof()
// set). Throws BadScriptLine for a line longer than kLongestScriptLine, once it has read a little
// more than that, so no input, however long its lines, is held whole; and where reading fails.
bool ReadScriptLine(std::istream& in, std::string& text);

// Reads one line (without its line break; a trailing carriage return is allowed).
// Throws BadScriptLine, saying what is wrong, for a line that is not understood.
ScriptEvent ParseScriptLine(std::string text);

}  // namespace koromu
