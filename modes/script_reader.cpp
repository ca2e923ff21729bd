/*
 * Turns one line of text into a ScriptEvent. The line is split at white space, its first word
 * picks the event, and the word count is checked before a number is read. A line that is not
 * understood leaves as a BadScriptLine, not as a half-filled event.
 */
#include "modes/script_reader.h"

#include <limits>
#include <sstream>
#include <vector>

#include "toolkit/numbers.h"

namespace koromu {

namespace {

// Both limits count the verb itself, so "joy" with its three numbers passes as 4, 4. The list must
// not be empty, since the messages quote w[0].
void ExpectWords(const std::vector<std::string>& w, size_t min, size_t max) {
  if (w.size() < min) throw BadScriptLine("'" + w[0] + "' needs " + std::to_string(min - 1) + " number(s)");
  if (w.size() > max) throw BadScriptLine("too many words after '" + w[0] + "'");
}

int64_t Number(const std::string& text, int64_t min, int64_t max, const std::string& what) {
  const auto value = ParseSigned(text, min, max);
  if (!value)
    throw BadScriptLine(what + " must be a decimal number " + std::to_string(min) + ".." + std::to_string(max) +
                        ", not '" + text + "'");
  return *value;
}

}  // namespace

ScriptEvent ParseScriptLine(std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  std::istringstream words(text);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  ScriptEvent event;
  // Blank and comment lines return the event as constructed; past this point w[0] exists.
  if (w.empty() || w[0][0] == '#') return event;
  const std::string& verb = w[0];
  // These limits keep the narrowing casts below from changing a value.
  const auto lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (verb == "tick") {
    ExpectWords(w, 1, 2);
    event.kind = ScriptEvent::Kind::Tick;
    // A bare "tick" stands for one tick, while "tick 0" is refused.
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
    throw BadScriptLine("unknown event '" + verb + "'");
  }
  return event;
}

}  // namespace koromu
