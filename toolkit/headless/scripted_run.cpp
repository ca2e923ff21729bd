/*
 * Plays the game by calling its event handlers directly, one script line at a time. RunScript
 * reads lines until the script ends or the window closes, and ScriptedRun turns each into a game
 * event or a change to the virtual joystick. Loading comes first, as event 0. After each game
 * event one numbered trace line is written with the notes the toolkit gathered since the line
 * before. Exceptions end the run early and decide the exit status.
 */
#include "toolkit/headless/scripted_run.h"

#include <chrono>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "game/fatal_error.h"
#include "toolkit/headless/headless_toolkit.h"
#include "toolkit/headless/trace.h"

namespace koromu {

namespace {

// A type of its own, so RunScript can tell a mistake in the script (status 2) from the game's
// FatalError (status 1).
class BadLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Used when no seed was given, so such runs differ from each other; a run that must be repeated
// needs the seed on its command line.
uint64_t SeedFromClock() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

class ScriptedRun {
 public:
  ScriptedRun(const CommandLine& line, const std::string& programFolder, std::ostream& trace)
      : tk_(HeadlessToolkit::Config{line.dataDir ? *line.dataDir + "/" : programFolder,
                                    line.seed ? *line.seed : SeedFromClock(), line.joystick}),
        game_(tk_),
        joystick_(line.joystick),
        trace_(trace) {
    // Has to be set before load(), which runs Form_Load.
    game_.ProgressOverride = line.progress;
  }

  bool ended() const { return tk_.windowClosed; }

  void load() {
    game_.Form_Load();
    emit("load");
  }

  // Runs one script line; throws BadLine for a line that is not understood.
  void run(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Blank and # lines write no trace and take no event number, but RunScript still counts them
    // for its error messages.
    if (w.empty() || w[0][0] == '#') return;
    const std::string& verb = w[0];
    if (verb == "tick") {
      expectWords(w, 1, 2);
      const int64_t count = w.size() == 2 ? number(w[1], 1, std::numeric_limits<int32_t>::max(), "tick count") : 1;
      // "tick 3" moves the clock on 90 ms and writes three trace lines, fewer if one of the ticks
      // closes the window.
      for (int64_t i = 0; i < count && !ended(); ++i) {
        tk_.advanceClock(30);
        game_.Timer1_Timer();
        emit("tick");
      }
    } else if (verb == "key") {
      expectWords(w, 2, 2);
      const auto key = static_cast<int16_t>(number(w[1], 1, 255, "key code"));
      game_.Pict_KeyDown(key, 0);
      emit("key " + std::to_string(key));
    } else if (verb == "joy") {
      expectWords(w, 4, 4);
      needJoystick(verb);
      const auto lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
      const auto x = number(w[1], lo, hi, "joystick x"), y = number(w[2], lo, hi, "joystick y");
      const auto buttons = number(w[3], lo, hi, "joystick buttons");
      // The joystick verbs change the device and call no game handler, so they write no trace
      // line.
      tk_.setJoystick(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(buttons));
    } else if (verb == "joyfail") {
      expectWords(w, 1, 1);
      needJoystick(verb);
      tk_.failJoystickReads();
    } else if (verb == "close") {
      expectWords(w, 1, 1);
      game_.CloseWindow();
      emit("close");
    } else {
      throw BadLine("unknown event '" + verb + "'");
    }
  }

 private:
  // The limits count the verb itself: joy takes 4 words, so "joy 1 2" has 3 and is told it needs 3
  // numbers.
  static void expectWords(const std::vector<std::string>& w, size_t min, size_t max) {
    if (w.size() < min) throw BadLine("'" + w[0] + "' needs " + std::to_string(min - 1) + " number(s)");
    if (w.size() > max) throw BadLine("too many words after '" + w[0] + "'");
  }
  static int64_t number(const std::string& text, int64_t min, int64_t max, const std::string& what) {
    const auto value = ParseSigned(text, min, max);
    if (!value) throw BadLine(what + " must be a decimal number " + std::to_string(min) + ".." + std::to_string(max) +
                              ", not '" + text + "'");
    return *value;
  }
  void needJoystick(const std::string& verb) const {
    if (!joystick_) throw BadLine("'" + verb + "' needs --joystick");
  }
  // Flushed per event, so the lines already written survive if a later event fails. The logs are
  // emptied because they belong to the current event only.
  void emit(const std::string& event) {
    trace_ << TraceLine(game_, eventNumber_++, event, tk_.out) << '\n';
    trace_.flush();
    tk_.out.clear();
    tk_.drawLog.clear();
    tk_.mciLog.clear();
  }

  // Declared before game_, which is built on it and must be destroyed first.
  HeadlessToolkit tk_;
  Game game_;
  bool joystick_;
  std::ostream& trace_;
  int eventNumber_ = 0;
};

}  // namespace

int RunScript(const CommandLine& line, const std::string& programFolder, std::istream& script, std::ostream& trace,
              std::ostream& errors) {
  ScriptedRun run(line, programFolder, trace);
  int lineNumber = 0;
  try {
    run.load();
    for (std::string text; !run.ended() && std::getline(script, text);) {
      ++lineNumber;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      run.run(text);
    }
  } catch (const BadLine& bad) {
    errors << "koromu: script line " << lineNumber << ": " << bad.what() << '\n';
    return 2;
  } catch (const FatalError& fatal) {
    errors << "koromu: " << fatal.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace koromu
