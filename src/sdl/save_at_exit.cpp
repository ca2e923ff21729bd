/*
 * Remembers the game in play so that an atexit handler can save its progress if exit() runs while
 * a SaveAtExit still lives.
 */
#include "sdl/save_at_exit.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include "toolkit/printable.h"

namespace koromu {

namespace {

Game* playing = nullptr;

void SaveBeforeExit() {
  Game* const game = std::exchange(playing, nullptr);
  if (!game || !game->SavesProgress()) return;
  std::cerr << "koromu: the program is ending before its window closed (was the display lost?); saving the progress to "
            << Printable(game->ProgressPath()) << '\n';
  game->SaveProgress();
}

}  // namespace

SaveAtExit::SaveAtExit(Game& game) {
  // A function-local static is initialised once, so further SaveAtExit objects do not register the
  // handler again.
  static const bool registered = std::atexit(SaveBeforeExit) == 0;
  static_cast<void>(registered);
  playing = &game;
}

SaveAtExit::~SaveAtExit() { playing = nullptr; }

}  // namespace koromu
