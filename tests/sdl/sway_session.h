// A private Wayland compositor (sway's headless backend, no Xwayland) with one program in it,
// run by a user without root as sway demands, and driven from outside as a player would: keys
// through wtype, screenshots through grim, the compositor's own close. Everything started here
// is stopped when the session ends.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdl/user_without_root.h"
#include "tests/sdl/window_geometry.h"

namespace koromu {

class SwaySession {
 public:
  // The programs the session needs that are not installed, or "".
  static std::string MissingTools();

  SwaySession(std::string program, UserWithoutRoot user);
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  // Starts sway with one 1024x768 output (the size of the Xvfb tests' screen) and these extra
  // lines of configuration; "" once it runs, otherwise why not.
  std::string start(const std::vector<std::string>& configLines = {});

  // A folder in the session the user owns, for the program's data.
  const std::filesystem::path& home() const { return home_; }

  // Runs the program with these arguments as the user, with the session's environment and these
  // NAME=VALUE entries only, its standard error in errorFile; waits for its window titled
  // ころむころむ to be shown. False when none is within ten seconds.
  bool startGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::string& errorFile);
  // The program's exit status (128 + signal when killed), or nothing while it runs on.
  std::optional<int> waitExit(std::chrono::milliseconds timeout);

  // Where the window's drawing area is on the output, as sway lays it out; all zero without one.
  WindowGeometry windowGeometry() const;
  bool floating() const;  // the window floats rather than tiles
  // The colours (0xRRGGBB) the output shows in this rectangle, row by row (grim); empty when it
  // could not be taken.
  std::vector<unsigned long> pixels(const WindowGeometry& area) const;
  std::vector<unsigned long> windowPixels() const { return pixels(windowGeometry()); }

  // Presses and releases one key (an XKB key name), as one wtype call: several keys in one call
  // reach SDL 2.26 wrongly. wtype's keyboard exists only while it runs, and SDL binds it only
  // after it appears, so wtype waits a little first; wtype's exit status.
  int press(const std::string& key) const;

  // What closing the window from the compositor does (swaymsg kill); swaymsg's exit status.
  int closeWindow() const;

 private:
  std::vector<std::string> asUser(const std::vector<std::string>& args,
                                  const std::vector<std::string>& env = {}) const {
    return user_.commandIn(environment_, env, args);
  }
  std::string tree() const;  // swaymsg -t get_tree

  std::string program_;
  UserWithoutRoot user_;
  std::filesystem::path folder_, home_;
  std::vector<std::string> environment_;  // the clients' whole environment
  pid_t sway_ = 0, game_ = 0;
  std::optional<int> exitStatus_;  // once the program has ended
};

}  // namespace koromu
