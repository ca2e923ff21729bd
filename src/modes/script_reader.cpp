#include "modes/script_reader.h"

#include <limits>
#include <sstream>
#include <vector>

#include "toolkit/numbers.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

void ExpectWords(const std::vector<std::string>& w, size_t min, size_t max) {
  if (w.size() < min) throw BadScriptLine("'" + w[0] + "' needs " + std::to_string(min - 1) + " number(s)");
  if (w.size() > max) throw BadScriptLine("too many words after '" + w[0] + "'");
}

int64_t Number(const std::string& text, int64_t min, int64_t max, const std::string& what) {
  const auto value = ParseSigned(text, min, max);
  if (!value)
    throw BadScriptLine(what + " must be a decimal number " + std::to_string(min) + ".." + std::to_string(max) +
                        ", not '" + Printable(text) + "'");
  return *value;
}

// A carriage return before the line feed belongs to the line break.
bool TooLong(const std::string& text) {
  return text.size() > kLongestScriptLine + (text.size() > 0 && text.back() == '\r' ? 1 : 0);
}

}  // namespace

bool ReadScriptLine(std::istream& in, std::string& text) {
  text.clear();
  char chunk[4096];
  for (;;) {
    in.getline(chunk, sizeof chunk);
    if (in.bad()) throw BadScriptLine("the file could not be read from here on");
    const auto count = static_cast<size_t>(in.gcount());
    const bool ended = in.eof();              // the input ended before a line break
    const bool whole = !ended && !in.fail();  // the line break was read, and counted
    const bool goesOn = !ended && !whole && count + 1 == sizeof chunk;  // the chunk is full
    if (!ended && !whole && !goesOn) return false;  // the stream had failed before
    text.append(chunk, whole ? count - 1 : count);
    // Until the line has ended, its last byte may be the carriage return of its line break.
    if (text.size() > kLongestScriptLine + 1 || (!goesOn && TooLong(text)))
      throw BadScriptLine("the line is longer than 1 MiB (" + std::to_string(kLongestScriptLine) + " bytes)");
    if (!goesOn) return whole || !text.empty();
    in.clear();
  }
}

ScriptEvent ParseScriptLine(std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  std::istringstream words(text);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  ScriptEvent event;
  // Some editors begin a file with the mark, which then hides at the start of its first word.
  if (!w.empty() && w[0].starts_with("\xEF\xBB\xBF"))
    throw BadScriptLine("the line starts with a UTF-8 byte-order mark (bytes EF BB BF): save the file without it");
  if (w.empty() || w[0][0] == '#') return event;
  const std::string& verb = w[0];
  const auto lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (verb == "tick") {
    ExpectWords(w, 1, 2);
    event.kind = ScriptEvent::Kind::Tick;
    event.ticks = w.size() == 2 ? Number(w[1], 1, hi, "tick count") : 1;
  } else if (verb == "key") {
    ExpectWords(w, 2, 2);
    event.kind = ScriptEvent::Kind::Key;
    event.key = static_cast<int16_t>(Number(w[1], 1, 255, "key code"));
  } else if (verb == "joy") {
    ExpectWords(w, 4, 4);
    event.kind = ScriptEvent::Kind::Joy;
    event.x = static_cast<int32_t>(Number(w[1], lo, hi, "joystick x"));
    event.y = static_cast<int32_t>(Number(w[2], lo, hi, "joystick y"));
    event.buttons = static_cast<int32_t>(Number(w[3], lo, hi, "joystick buttons"));
  } else if (verb == "joyfail") {
    ExpectWords(w, 1, 1);
    event.kind = ScriptEvent::Kind::JoyFail;
  } else if (verb == "close") {
    ExpectWords(w, 1, 1);
    event.kind = ScriptEvent::Kind::Close;
  } else {
    throw BadScriptLine("unknown event '" + Printable(verb) + "'");
  }
  return event;
}

}  // namespace koromu
