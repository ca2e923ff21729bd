// koromu: the window game; with --script a headless run of the same game from a script; with
// --prove-stages the computer player's proof that every stage of the list can be cleared.
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "app/output_clashes.h"
#include "app/output_file.h"
#include "app/standard_streams.h"
#include "app/window_game.h"
#include "autoplay/stage_prover.h"
#include "modes/data_folders.h"
#include "modes/scripted_run.h"
#include "sdl/sdl_app.h"
#include "toolkit/printable.h"

namespace {

using koromu::CommandLineError;

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return folder;
}

constexpr const char* kUsage =
    "usage: koromu [--help | --version]\n"
    "       koromu [--seed N] [--data DIR] [--progress C,Z] [--autoplay] [--record FILE] [--trace FILE]\n"
    "       koromu --replay FILE [--speed 1|2|4|8] [--data DIR] [--trace FILE]\n"
    "       koromu --script FILE [--seed N] [--data DIR] [--progress C,Z] [--joystick]\n"
    "       koromu --prove-stages [--seeds K] [--data DIR]\n"
    "       koromu --keys [--data DIR]\n";

// A command line the program cannot follow: why, then how it is used.
int UsageError(const CommandLineError& error) {
  std::cerr << "koromu: " << koromu::Printable(error.what()) << "\n" << kUsage;
  return 2;
}

// The modes that answer on standard output: the usage, the version, the keys in force, the
// proof of the stages and a scripted run's trace.
bool AnswersOnStandardOutput(const koromu::CommandLine& line) {
  return line.help || line.version || line.keys || line.proveStages || line.script;
}

int Answer(const koromu::CommandLine& line, const std::string& programFolder, const koromu::DataFolders& folders,
           std::ostream& out) {
  using namespace koromu;
  if (line.help) {
    out << kUsage;
    return 0;
  }
  if (line.version) {
    out << "koromu " KOROMU_VERSION "\n";
    return 0;
  }
  if (line.keys) return ListKeys(line, programFolder, out, std::cerr);
  if (line.proveStages) return autoplay::ProveStages(folders.data, line.seeds, out, std::cerr);
  if (*line.script == "-") return RunScript(line, programFolder, std::cin, out, std::cerr);
  std::ifstream script(*line.script);
  if (!script) {
    std::cerr << "koromu: cannot read the script " << Printable(*line.script) << "\n";
    return 2;
  }
  return RunScript(line, programFolder, script, out, std::cerr);
}

int Run(const std::vector<std::string>& args) {
  using namespace koromu;
  CommandLine line;
  std::optional<CommandLineError> refused;
  try {
    line = ParseCommandLine(args);
  } catch (const CommandLineError& error) {
    refused = error;
  }
  const std::string programFolder = ProgramFolder();
  const DataFolders folders = FindDataFolders(line.dataDir, programFolder, ThisUser());
  PrepareStandardStreams(SaveFolderOf(folders));
  if (refused) return UsageError(*refused);
  if (AnswersOnStandardOutput(line)) {
    // An answer cut short is no answer: a failed write or close fails the program.
    OutputFile out(std::cerr);
    const int status = Answer(line, programFolder, folders, out.stream());
    return out.close() || status != 0 ? status : 1;
  }
  try {
    RefuseOutputsOverInputs(line, folders);
  } catch (const CommandLineError& error) {
    return UsageError(error);
  }
  return RunWindow([&] { return PlayWindowGame(line, programFolder); });
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever is left (a failed allocation, a filesystem error) is said, not left to abort.
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "koromu: " << koromu::Printable(error.what()) << "\n";
  } catch (...) {
    std::cerr << "koromu: an unknown error ended the program\n";
  }
  return 1;
}
