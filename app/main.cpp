// koromu: the window game, or with --script a headless run of the same game from a script.
#include <SDL.h>

#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "toolkit/headless/scripted_run.h"
#include "toolkit/sdl/sdl_app.h"

namespace {

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace koromu;
  CommandLine line;
  try {
    line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "koromu: " << error.what() << "\n"
              << "usage: koromu [--seed N] [--data DIR] [--progress C,Z]\n"
              << "       koromu --script FILE [--seed N] [--data DIR] [--progress C,Z] [--joystick]\n";
    return 2;
  }
  if (line.script) {
    if (*line.script == "-") return RunScript(line, ProgramFolder(), std::cin, std::cout, std::cerr);
    std::ifstream script(*line.script);
    if (!script) {
      std::cerr << "koromu: cannot read the script " << *line.script << "\n";
      return 2;
    }
    return RunScript(line, ProgramFolder(), script, std::cout, std::cerr);
  }
  return RunWindow(line, ProgramFolder());
}
