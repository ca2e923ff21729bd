// koromu in a web page: the window game, its command line the page's address, its window loop
// run whenever the page wakes it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <iostream>
#include <string>

#include "app/command_line.h"
#include "page/page_address.h"
#include "page/page_game.h"
#include "page/page_messages.h"
#include "page/page_wakes.h"

namespace {

// For the program's whole life: the browser calls back into them.
koromu::PageGame* page = nullptr;
koromu::PageWakes* wakes = nullptr;

}  // namespace

// The page's script calls this on the click or key that starts the game again after it ended.
extern "C" EMSCRIPTEN_KEEPALIVE void koromu_play_again() {
  if (page->start()) wakes->start();
}

// The game's keys, as decimal codes apart by spaces, that a tap at (x, y) of the canvas stands
// for; the page's script sends them as it sends the keyboard's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* koromu_keys_for_tap(int x, int y) {
  static std::string keys;
  keys.clear();
  for (const int16_t key : page->keysForTap(x, y)) keys += (keys.empty() ? "" : " ") + std::to_string(key);
  return keys.c_str();
}

// argv[1] is the address's query.
int main(int argc, char** argv) {
  using namespace koromu;
  CommandLine line;
  try {
    line = ParseCommandLine(PageArguments(argc > 1 ? argv[1] : ""));
  } catch (const CommandLineError& error) {
    const std::string refusal = std::string("koromu: ") + error.what() + "\n" + kPageUsage;
    std::cerr << refusal << '\n';
    SayInPage(PageMessage::Refused, refusal);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    SayInPage(PageMessage::Stopped, std::string("cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  page = new PageGame(line);
  wakes = new PageWakes(*page);
  if (!page->start()) return 1;
  wakes->start();
  return 0;
}
