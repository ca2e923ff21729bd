// koromu in a web page: the window game, its command line the page's address, its window loop
// run by the browser a frame at a time.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <iostream>

#include "app/command_line.h"
#include "page/page_address.h"
#include "page/page_game.h"
#include "page/page_messages.h"

namespace {

koromu::PageGame* page = nullptr;  // for the program's whole life: the browser calls back into it

void Frame() { page->frame(); }

}  // namespace

// The page's script calls this on the click or key that starts the game again after it ended.
extern "C" EMSCRIPTEN_KEEPALIVE void koromu_play_again() {
  if (page->start()) emscripten_resume_main_loop();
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
  if (!page->start()) return 1;
  // The browser calls the frame at its own pace; the loop keeps the game's times itself.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
