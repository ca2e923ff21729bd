#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "toolkit/numbers.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

// What the program can do and the options each takes. The first mode whose option is given is
// the one chosen, the window game when none is; any option the chosen mode does not take is
// refused. --help and --version go with anything: they only print.
struct Mode {
  const char* name;                       // as messages call it
  const char* chosenBy;                   // the option that chooses it; nullptr: the window game
  std::vector<std::string_view> options;  // what else it takes
};

const std::array<Mode, 5> kModes = {{
    {"a scripted run (--script FILE)", "--script", {"--seed", "--data", "--progress", "--joystick"}},
    {"the stage proof (--prove-stages)", "--prove-stages", {"--seeds", "--data"}},
    {"the keys listing (--keys)", "--keys", {"--data"}},
    {"a replay (--replay FILE)", "--replay", {"--speed", "--data", "--trace"}},
    {"the window game", nullptr, {"--seed", "--data", "--progress", "--autoplay", "--record", "--trace"}},
}};

bool Takes(const Mode& mode, std::string_view option) {
  return (mode.chosenBy && option == mode.chosenBy) ||
         std::find(mode.options.begin(), mode.options.end(), option) != mode.options.end();
}

// Refuses the first option in `given` that the mode they choose does not take.
void RefuseOptionsTheModeDoesNotTake(const std::vector<std::string>& given) {
  const auto chosen = std::find_if(kModes.begin(), kModes.end(), [&](const Mode& mode) {
    return !mode.chosenBy || std::find(given.begin(), given.end(), mode.chosenBy) != given.end();
  });
  for (const std::string& option : given) {
    if (Takes(*chosen, option)) continue;
    std::string takers;
    for (const Mode& mode : kModes)
      if (Takes(mode, option)) takers += (takers.empty() ? "" : " or ") + std::string(mode.name);
    throw CommandLineError(option + " is not for " + chosen->name + ": it is for " + takers);
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> given;  // the options but --help and --version, in order
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--help" && arg != "--version") given.push_back(arg);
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
      if (!seed) throw CommandLineError("--seed takes an unsigned 64-bit decimal number, not '" + Printable(args[i]) + "'");
      line.seed = seed;
    } else if (arg == "--data") {
      line.dataDir = value();
      if (line.dataDir->empty()) throw CommandLineError("--data takes a folder, not an empty name");
    } else if (arg == "--progress") {
      const std::string& text = value();
      const auto comma = text.find(',');
      const auto stage = comma == std::string::npos ? std::nullopt : ParseUnsigned(text.substr(0, comma), 255);
      const auto zoom = comma == std::string::npos ? std::nullopt : ParseSigned(text.substr(comma + 1), -1000000, 1000000);
      if (!stage || !zoom) throw CommandLineError("--progress takes C,Z with C 0..255 and Z a zoom, not '" + Printable(text) + "'");
      line.progress = Progress{static_cast<int>(*stage), *zoom == 2 ? 2 : 1};
    } else if (arg == "--joystick") {
      line.joystick = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--prove-stages") {
      line.proveStages = true;
    } else if (arg == "--seeds") {
      const auto seeds = ParseUnsigned(value(), 1000);
      if (!seeds || *seeds == 0) throw CommandLineError("--seeds takes a number of games 1..1000, not '" + Printable(args[i]) + "'");
      line.seeds = static_cast<int>(*seeds);
    } else if (arg == "--record") {
      line.record = value();
    } else if (arg == "--replay") {
      line.replay = value();
    } else if (arg == "--speed") {
      const auto speed = ParseUnsigned(value(), 8);
      if (!speed || (*speed != 1 && *speed != 2 && *speed != 4 && *speed != 8))
        throw CommandLineError("--speed takes 1, 2, 4 or 8, not '" + Printable(args[i]) + "'");
      line.speed = static_cast<int>(*speed);
    } else if (arg == "--trace") {
      line.trace = value();
    } else if (arg == "--keys") {
      line.keys = true;
    } else {
      throw CommandLineError("unknown argument '" + Printable(arg) + "'");
    }
  }
  RefuseOptionsTheModeDoesNotTake(given);
  return line;
}

}  // namespace koromu
