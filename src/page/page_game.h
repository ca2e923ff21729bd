#pragma once
// The window game as the page plays it: a step of its window loop whenever the page wakes it
// (page/page_wakes.h), the game made when the page starts and again when the player asks after
// it ended.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  // What came and what is due since the last step; then how many milliseconds until the next
  // timer is due, or nothing once the game has ended or stopped.
  std::optional<int64_t> frame();
  // The game's keys a tap at (x, y) of the canvas stands for (page/menu_taps.h); none while no
  // game runs.
  std::vector<int16_t> keysForTap(int x, int y) const;

 private:
  // The game cannot go on: the browser's loop pauses and the page shows why.
  void stop(const std::string& why);
  void keepRecording();
  void followState();

  CommandLine line_;
  BrowserFiles files_;
  std::unique_ptr<WindowGame> game_;
  std::unique_ptr<WindowLoop> loop_;
  uintmax_t keptRecordingSize_ = 0;
  // As the page was last told.
  bool playing_ = false;
  int zoom_ = 0;
};

}  // namespace koromu
