// A private X server (Xvfb) with one program in it, driven from outside as a player would:
// keys through xdotool, the window manager's close as a client message. Everything started
// here is stopped when the session ends. Every wait on the program ends as soon as the program
// has, so a test whose game ended early fails at once.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdl/window_geometry.h"

struct _XDisplay;

namespace koromu {

class XvfbSession {
 public:
  // Whether Xvfb and xdotool are installed; without them there is no session.
  static bool ToolsPresent();
  static bool OnPath(const std::string& program);

  explicit XvfbSession(std::string program);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  // Starts the server on a free display and connects to it; false when it does not come up.
  bool startServer();

  // Ends the X server under the program, as a desktop does when the user logs out; the session
  // can then only wait for the program.
  void endServer();

  // Starts openbox on the session's display and waits until it manages windows; false when it
  // does not within five seconds.
  bool startWindowManager();

  // Runs the program with these arguments on the session's display (the extra environment
  // entries are NAME=VALUE, its standard error goes to errorFile unless that is empty) and waits
  // for its window named ころむころむ to be mapped; false when none appears within the timeout.
  // A wrapper (a command that ends by running its arguments in its own place, as `sh -c 'exec
  // "$0" "$@"'` and Wine do) runs the program under conditions of its own.
  bool startGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::string& errorFile = "", const std::vector<std::string>& wrapper = {},
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Waits for another window named ころむころむ than the current one (a message box) and makes it
  // the one keys go to; false when none appears within the timeout or the program has ended.
  bool awaitOtherWindow(std::chrono::milliseconds timeout);

  // Waits until the condition holds; false when it does not within the timeout, or at once when
  // the program has ended and it does not hold then.
  bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

  // Waits until no window named ころむころむ is shown; false when one still is after the timeout.
  bool awaitNoWindow(std::chrono::milliseconds timeout) const;

  // Focuses the window and presses each key (xdotool key names) in turn; xdotool's status, or
  // -1 at once when the program has ended.
  int press(const std::vector<std::string>& keys);
  // Runs xdotool with these arguments on the session's display; its exit status, or -1 when it
  // has not ended two seconds after the program did.
  int xdotool(const std::vector<std::string>& args);

  // What the window manager sends when its close button is clicked.
  void requestClose() const;

  void sendSignal(int signal) const;

  // The program's exit status (128 + signal when killed), or nothing while it runs on.
  std::optional<int> waitExit(std::chrono::milliseconds timeout);
  // Whether the program runs on; once it has ended, waitExit gives its status at once.
  bool gameRunning();

  WindowGeometry windowGeometry() const;
  // The colour (0xRRGGBB) the screen shows at (x, y).
  unsigned long screenPixel(int x, int y) const;
  // The colours the screen shows in the window's drawing area, row by row.
  std::vector<unsigned long> windowPixels() const;

  // Maps a white window of the test's own over the whole drawing area, above everything, and
  // unmaps it again: the program must then repaint what it uncovered. False when the white was
  // not seen over the whole area.
  bool coverWindowBriefly() const;

  const std::string& displayName() const { return displayName_; }
  unsigned long window() const { return window_; }  // the X window id, for xdotool
  pid_t gamePid() const { return game_; }

 private:
  unsigned long findWindow(unsigned long other) const;  // one named ころむころむ, other than `other`
  unsigned long findWindowUnder(unsigned long top, unsigned long other, int depth) const;

  std::string program_;
  pid_t xvfb_ = 0, windowManager_ = 0, game_ = 0;
  std::optional<int> gameExit_;  // once the program has ended, until waitExit hands it out
  std::string displayName_;
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace koromu
