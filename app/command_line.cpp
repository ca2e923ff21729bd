/*
 * Turns the arguments into a CommandLine in two steps: a loop reads each option with its value,
 * then a run of checks rejects options that do not go together. The checks wait until the loop is
 * done, so the order of the options does not matter, and a repeated option keeps its last value. A
 * rejection is thrown as CommandLineError, which main prints above the usage.
 */
#include "app/command_line.h"

#include <limits>

#include "toolkit/numbers.h"

namespace koromu {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the value, so the loop does not read it as an option; afterwards args[i] is the
    // value, which the error texts below quote, while arg still names the option. The next
    // argument is taken whatever it looks like: "--script --help" names a script called "--help".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw CommandLineError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--script") {
      line.script = value();
    } else if (arg == "--seed") {
      const auto seed = ParseUnsigned(value(), std::numeric_limits<uint64_t>::max());
      if (!seed) throw CommandLineError("--seed takes an unsigned 64-bit decimal number, not '" + args[i] + "'");
      line.seed = seed;
    } else if (arg == "--data") {
      line.dataDir = value();
    } else if (arg == "--progress") {
      const std::string& text = value();
      const auto comma = text.find(',');
      // Without a comma both halves stay empty and the one test below rejects them. The split is
      // at the first comma, so "1,2,3" leaves "2,3" as the zoom, which is no number.
      const auto stage = comma == std::string::npos ? std::nullopt : ParseUnsigned(text.substr(0, comma), 255);
      const auto zoom = comma == std::string::npos ? std::nullopt : ParseSigned(text.substr(comma + 1), -1000000, 1000000);
      if (!stage || !zoom) throw CommandLineError("--progress takes C,Z with C 0..255 and Z a zoom, not '" + text + "'");
      // Zoom 2 is kept and any other number in range becomes 1: "3,2" gives stage 3 at zoom 2,
      // "3,7" stage 3 at zoom 1.
      line.progress = Progress{static_cast<int>(*stage), *zoom == 2 ? 2 : 1};
    } else if (arg == "--joystick") {
      line.joystick = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--prove-stages") {
      line.proveStages = true;
    } else if (arg == "--seeds") {
      const auto seeds = ParseUnsigned(value(), 1000);
      // ParseUnsigned is given only an upper limit, so zero needs its own test.
      if (!seeds || *seeds == 0) throw CommandLineError("--seeds takes a number of games 1..1000, not '" + args[i] + "'");
      line.seeds = static_cast<int>(*seeds);
    } else if (arg == "--record") {
      line.record = value();
    } else if (arg == "--replay") {
      line.replay = value();
    } else if (arg == "--speed") {
      const auto speed = ParseUnsigned(value(), 8);
      // The limit of 8 still lets 0, 3, 5, 6 and 7 through.
      if (!speed || (*speed != 1 && *speed != 2 && *speed != 4 && *speed != 8))
        throw CommandLineError("--speed takes 1, 2, 4 or 8, not '" + args[i] + "'");
      line.speed = static_cast<int>(*speed);
    } else if (arg == "--trace") {
      line.trace = value();
    } else if (arg == "--keys") {
      line.keys = true;
    } else {
      throw CommandLineError("unknown argument '" + arg + "'");
    }
  }
  if (line.joystick && !line.script) throw CommandLineError("--joystick is for scripted runs (--script FILE)");
  const bool windowOnly = line.autoplay || line.record || line.replay || line.trace;
  if (line.script && (windowOnly || line.proveStages))
    throw CommandLineError("--script cannot be combined with --autoplay, --prove-stages, --record, --replay or --trace");
  if (line.proveStages && windowOnly)
    throw CommandLineError("--prove-stages plays headless: it cannot be combined with --autoplay, --record, --replay or --trace");
  if (line.replay && (line.record || line.autoplay))
    throw CommandLineError("--replay plays a recording: it cannot be combined with --record or --autoplay");
  if (line.speed && !line.replay) throw CommandLineError("--speed is for a replay (--replay FILE)");
  // --joystick and --speed are not tested here: the checks above already tie them to --script and
  // --replay, which are.
  if (line.keys && (line.script || line.proveStages || windowOnly || line.seed || line.progress))
    throw CommandLineError("--keys prints the keys file: it takes no other option than --data");
  if (line.replay && (line.seed || line.progress))
    throw CommandLineError("--replay takes the seed and the progress from the recording");
  return line;
}

}  // namespace koromu
