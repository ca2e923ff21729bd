// koromu: the window game; with --script a headless run of the same game from a script; with
// --prove-stages the computer player's proof that every stage of the list can be cleared.
#include <SDL.h>

#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/window_game.h"
#include "autoplay/stage_prover.h"
#include "modes/data_folders.h"
#include "modes/scripted_run.h"
#include "sdl/sdl_app.h"

namespace {

// The folder the program runs from, or "./" when SDL cannot tell. SDL hands over an allocated
// string, so it is copied before being freed; SDL_free accepts the null of the failed case.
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

}  // namespace

// Picks one mode and returns its exit status; 2 stands for a bad command line or an unreadable
// script. The order of the tests decides when several options are given: --help wins over
// --version, and both win over the modes below.
int main(int argc, char** argv) {
  using namespace koromu;
  CommandLine line;
  try {
    // Starts at argv + 1 because argv[0] is the program's name.
    line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "koromu: " << error.what() << "\n" << kUsage;
    return 2;
  }
  if (line.help) {
    std::cout << kUsage;
    return 0;
  }
  if (line.version) {
    std::cout << "koromu " KOROMU_VERSION "\n";
    return 0;
  }
  const std::string programFolder = ProgramFolder();
  // The listing, the proof and the script runs return before RunWindow is reached.
  if (line.keys) return ListKeys(line, programFolder, std::cout, std::cerr);
  if (line.proveStages)
    return autoplay::ProveStages(FindDataFolders(line.dataDir, programFolder, ThisUser()).data, line.seeds, std::cout,
                                 std::cerr);
  if (line.script) {
    // "-" is tested before opening, so a file of that name has to be given as "./-".
    if (*line.script == "-") return RunScript(line, programFolder, std::cin, std::cout, std::cerr);
    std::ifstream script(*line.script);
    if (!script) {
      std::cerr << "koromu: cannot read the script " << *line.script << "\n";
      return 2;
    }
    return RunScript(line, programFolder, script, std::cout, std::cerr);
  }
  // The lambda borrows line and programFolder, which live until main returns.
  return RunWindow([&] { return PlayWindowGame(line, programFolder); });
}
