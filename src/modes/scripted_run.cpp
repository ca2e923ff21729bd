/*
 * Plays a script against a game on the headless toolkit and writes a numbered trace line for the
 * load and for each tick, key and close. RunScript loads the game first, then reads and runs one
 * line at a time until the input ends or the window is closed. It returns 0 for a finished run, 2
 * for a bad script line and 1 for any other exception.
 */
#include "modes/scripted_run.h"

#include <exception>
#include <istream>
#include <ostream>

#include "headless/headless_toolkit.h"
#include "modes/save_files.h"
#include "modes/script_reader.h"
#include "modes/trace.h"
#include "toolkit/clock_seed.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

class ScriptedRun {
 public:
  ScriptedRun(const RunSettings& settings, const DataFolders& folders, std::ostream& trace, std::ostream& errors)
      : tk_(HeadlessToolkit::Config{folders.data, settings.seed ? *settings.seed : SeedFromClock(), settings.joystick}),
        saves_(tk_, folders, errors),
        game_(tk_),
        joystick_(settings.joystick),
        trace_(trace) {
    game_.ProgressOverride = settings.progress;
  }

  bool ended() const { return tk_.windowClosed; }

  void load() {
    game_.Form_Load();
    emit("load");
  }

  // Runs one script line; throws BadScriptLine for a line that is not understood.
  void run(const std::string& text) {
    const ScriptEvent event = ParseScriptLine(text);
    switch (event.kind) {
      case ScriptEvent::Kind::None:
        break;
      case ScriptEvent::Kind::Tick:
        // "tick 5" gives five trace lines, or fewer if the window closes on the way. The clock
        // moves before the timer handler, so the handler sees the new time.
        for (int64_t i = 0; i < event.ticks && !ended(); ++i) {
          tk_.clock.tick();
          game_.Timer1_Timer();
          emit("tick");
        }
        break;
      case ScriptEvent::Kind::Key:
        game_.Pict_KeyDown(event.key, 0);
        emit("key " + std::to_string(event.key));
        break;
      case ScriptEvent::Kind::Joy:
        // Joystick lines only set what later reads will find, so they write no trace line and take
        // no event number.
        needJoystick("joy");
        tk_.joystick.set(event.x, event.y, event.buttons);
        break;
      case ScriptEvent::Kind::JoyFail:
        // Without --joystick there is nothing to read: the line changes nothing.
        tk_.joystick.failReads();
        break;
      case ScriptEvent::Kind::Close:
        game_.CloseWindow();
        emit("close");
        break;
    }
  }

 private:
  void needJoystick(const std::string& verb) const {
    if (!joystick_) throw BadScriptLine("'" + verb + "' needs --joystick");
  }
  // Numbers count events, not script lines: the load is 0, and a "tick 3" after it takes 1, 2 and
  // 3. The logs are emptied after each line so that the next one starts afresh, and the flush
  // keeps finished lines if the run dies later.
  void emit(const std::string& event) {
    trace_ << TraceLine(game_, eventNumber_++, event, tk_.out) << '\n';
    trace_.flush();
    tk_.out.clear();
    tk_.drawLog.clear();
    tk_.mciLog.clear();
  }

  // The order matters: saves_ and game_ are built on tk_, and saves_ has to be in place before the
  // game is made. Destruction runs the other way, so the game goes first.
  HeadlessToolkit tk_;
  SaveFiles saves_;
  Game game_;
  bool joystick_;
  std::ostream& trace_;
  int eventNumber_ = 0;
};

}  // namespace

int RunScript(const RunSettings& settings, const std::string& programFolder, std::istream& script, std::ostream& trace,
              std::ostream& errors) {
  int lineNumber = 0;
  try {
    ScriptedRun run(settings, FindDataFolders(settings.dataDir, programFolder, ThisUser()), trace, errors);
    run.load();
    for (std::string text; !run.ended();) {
      // Counted before reading, so that a line which is too long or unreadable is reported under
      // its own number.
      ++lineNumber;
      if (!ReadScriptLine(script, text)) break;
      run.run(text);
    }
  } catch (const BadScriptLine& bad) {
    // This handler must come before the one for std::exception, from which BadScriptLine derives,
    // or bad lines would return 1 without their number.
    errors << "koromu: script line " << lineNumber << ": " << bad.what() << '\n';
    return 2;
  } catch (const std::exception& error) {
    // The game's own fatal errors, and anything else that stops it (a failed allocation, a
    // filesystem error).
    errors << "koromu: " << Printable(error.what()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace koromu
