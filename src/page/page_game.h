#pragma once
// The window game as the page plays it: one step of its window loop per frame of the browser's,
// the game made when the page starts and again when the player asks after it ended.
#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/window_game.h"
#include "browser/browser_files.h"
#include "sdl/window_loop.h"

namespace koromu {

class PageGame {
 public:
  explicit PageGame(CommandLine line) : line_(std::move(line)) {}

  // A new game, shown; false when it cannot start, and the page says why.
  bool start();
  // The browser's frame: what came and what is due since the last one. Pauses the browser's
  // loop when the game has ended or stopped.
  void frame();

 private:
  // The game cannot go on: the browser's loop pauses and the page shows why.
  void stop(const std::string& why);
  void keepRecording();

  CommandLine line_;
  BrowserFiles files_;
  std::unique_ptr<WindowGame> game_;
  std::unique_ptr<WindowLoop> loop_;
  uintmax_t keptRecordingSize_ = 0;
};

}  // namespace koromu
