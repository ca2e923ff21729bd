/*
 * Runs a program on its own X server and looks at it from outside, through child processes and an
 * Xlib connection. startServer() must succeed first, since the other calls need the display name
 * or connection it sets. startGame() then records the program's pid and its window, which the key,
 * close and geometry calls work on. gameRunning() and waitExit() share one stored exit status, and
 * most waits consult it to stop early. The destructor takes things down in reverse order, closing
 * the connection before its server goes.
 */
#include "tests/sdl/xvfb_session.h"

#include "tests/sdl/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace koromu {

namespace {

using namespace std::chrono_literals;

// The length of 256 counts 32-bit units, so up to 1024 bytes of the name are read. A missing
// property, or one of another type, gives an empty string, which matches no title searched for.
std::string NetWmName(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::string text;
  if (XGetWindowProperty(display, window, name, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    text.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return text;
}

// The sessions' own connections. A request of theirs may name a window that is gone (the game
// ended early, or a test took it away): the error must not end the test as Xlib's default does,
// leaving its servers behind, but let the test's own checks fail.
std::vector<Display*> sessionDisplays;
XErrorHandler otherDisplaysHandler = nullptr;

int TakeErrorsOfSessions(Display* display, XErrorEvent* error) {
  if (std::find(sessionDisplays.begin(), sessionDisplays.end(), display) != sessionDisplays.end()) return 0;
  return otherDisplaysHandler ? otherDisplaysHandler(display, error) : 0;
}

void KeepErrorsOf(Display* display) {
  // The static makes this run once per process, however many sessions connect. A second
  // XSetErrorHandler call would return TakeErrorsOfSessions itself as the previous handler, and an
  // error on any other display would then recurse without end.
  static const bool installed = (otherDisplaysHandler = XSetErrorHandler(TakeErrorsOfSessions), true);
  static_cast<void>(installed);
  sessionDisplays.push_back(display);
}

void CloseSessionDisplay(Display*& display) {
  if (!display) return;
  // XCloseDisplay still syncs with the server, so late errors can arrive here. The display leaves
  // the list only afterwards, so that they are still swallowed.
  XCloseDisplay(display);
  sessionDisplays.erase(std::remove(sessionDisplays.begin(), sessionDisplays.end(), display), sessionDisplays.end());
  display = nullptr;
}

bool WindowManagerRunning(Display* display) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                        &type, &format, &count, &after, &data) == Success &&
                     data && count == 1;
  // The data may be allocated even when the check above fails, so it is freed on its own
  // condition.
  if (data) XFree(data);
  return found;
}

}  // namespace

bool XvfbSession::OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

bool XvfbSession::ToolsPresent() { return OnPath("Xvfb") && OnPath("xdotool"); }

XvfbSession::XvfbSession(std::string program) : program_(std::move(program)) {}

XvfbSession::~XvfbSession() {
  // gameRunning() also picks up the status of a program that has already ended, so Stop() is not
  // given a pid that is finished with.
  if (gameRunning()) Stop(game_);
  Stop(windowManager_);
  CloseSessionDisplay(display_);
  Stop(xvfb_);
}

bool XvfbSession::startServer() {
  // Xvfb picks a free display itself and writes its number once it accepts clients.
  const std::string number =
      SpawnAndReadLine({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, &xvfb_);
  if (number.empty()) return false;
  // A number of 99 becomes the display name ":99", which every child gets as DISPLAY.
  displayName_ = ":" + number;
  display_ = XOpenDisplay(displayName_.c_str());
  if (display_) KeepErrorsOf(display_);
  return display_ != nullptr;
}

void XvfbSession::endServer() {
  // Xlib would end this process too at the next use of a dead connection.
  CloseSessionDisplay(display_);
  Stop(xvfb_);
  // Zero is the value for no server, so the destructor does not go after the old pid.
  xvfb_ = 0;
}

bool XvfbSession::startWindowManager() {
  windowManager_ = Spawn({"openbox"}, {"DISPLAY=" + displayName_}, "/dev/null");
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < end) {
    if (WindowManagerRunning(display_)) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

bool XvfbSession::startGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                            const std::string& errorFile, const std::vector<std::string>& wrapper,
                            std::chrono::milliseconds timeout) {
  // The order is wrapper, program, arguments. Because the wrapper replaces itself with the
  // program, game_ is the program's own pid, and signals and exit status belong to it.
  std::vector<std::string> command = wrapper;
  command.push_back(program_);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<std::string> environment{"DISPLAY=" + displayName_, "SDL_VIDEODRIVER=x11"};
  environment.insert(environment.end(), env.begin(), env.end());
  game_ = Spawn(command, environment, errorFile);
  gameExit_.reset();
  // No window is excluded from the search for the first one, and a window id from an earlier run
  // is forgotten.
  window_ = 0;
  return awaitOtherWindow(timeout);
}

bool XvfbSession::awaitOtherWindow(std::chrono::milliseconds timeout) {
  return waitUntil(
      [&] {
        // The current window is the one to skip, so a message box with the same title is found
        // while the main window is still open. window_ changes only on success.
        const unsigned long found = findWindow(window_);
        if (!found) return false;
        window_ = found;
        std::this_thread::sleep_for(300ms);  // let the layout settle
        return true;
      },
      timeout);
}

bool XvfbSession::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  for (const auto end = std::chrono::steady_clock::now() + timeout;;) {
    // Looked at first, so that what the program did just before it ended still counts.
    const bool ended = game_ > 0 && !gameRunning();
    if (condition()) return true;
    // The condition has been tried at least once by now, even with a timeout of zero. With no
    // program started, only the timeout ends the wait.
    if (ended || std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

bool XvfbSession::awaitNoWindow(std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (findWindow(0)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// A window manager's frame holds the program's window a level or two below the root.
unsigned long XvfbSession::findWindow(unsigned long other) const { return findWindowUnder(DefaultRootWindow(display_), other, 3); }

// Depth 3 covers the root's children, their children and one level more: a framed window is found
// at depth 2 or 1. A window that is excluded, unmapped or differently named is still searched
// inside. Zero means none, also when a window vanishes before it can be queried.
unsigned long XvfbSession::findWindowUnder(unsigned long top, unsigned long other, int depth) const {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display_, top, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      if (children[i] != other && NetWmName(display_, children[i]) == "ころむころむ" &&
          XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
        found = children[i];
      else if (depth > 1)
        found = findWindowUnder(children[i], other, depth - 1);
    }
    if (children) XFree(children);
  }
  return found;
}

int XvfbSession::xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = Spawn(command, {"DISPLAY=" + displayName_});
  if (pid < 0) return -1;
  // Its --sync waits for a window to change, which a window gone with the program never does.
  std::optional<std::chrono::steady_clock::time_point> gameEnded;
  for (const auto end = std::chrono::steady_clock::now() + 60s;;) {
    // Waiting up to 50 ms for the exit also paces the loop.
    if (const std::optional<int> status = WaitExit(pid, 50ms)) return *status;
    const auto now = std::chrono::steady_clock::now();
    if (!gameEnded && game_ > 0 && !gameRunning()) gameEnded = now;
    // Two limits apply: two seconds after the program was seen to end, which lets a command about
    // to finish do so, and 60 seconds in any case.
    if ((gameEnded && now - *gameEnded >= 2s) || now >= end) {
      Stop(pid);
      return -1;
    }
  }
}

int XvfbSession::press(const std::vector<std::string>& keys) {
  if (!gameRunning()) return -1;
  // One xdotool call chains both commands, so the keys are sent only after the focus has arrived.
  std::vector<std::string> args{"windowfocus", "--sync", std::to_string(window_), "key"};
  args.insert(args.end(), keys.begin(), keys.end());
  return xdotool(args);
}

void XvfbSession::requestClose() const {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window_;
  close.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // which is the program.
  XSendEvent(display_, window_, False, NoEventMask, &close);
  // Nothing here waits for a reply, so without the flush the request could stay in Xlib's buffer.
  XFlush(display_);
}

void XvfbSession::sendSignal(int signal) const {
  if (game_ > 0 && !gameExit_) kill(game_, signal);
}

// Hands the status out once. If gameRunning() has already stored 3, this returns 3 without waiting
// and clears both fields; a second call returns nothing.
std::optional<int> XvfbSession::waitExit(std::chrono::milliseconds timeout) {
  if (game_ <= 0) return std::nullopt;
  if (!gameExit_) gameExit_ = WaitExit(game_, timeout);
  if (!gameExit_) return std::nullopt;
  game_ = 0;
  return std::exchange(gameExit_, std::nullopt);
}

bool XvfbSession::gameRunning() {
  // The status is kept because a child's exit can be collected only once, and waitExit() must
  // still be able to report it.
  if (game_ > 0 && !gameExit_) gameExit_ = WaitExit(game_, 0ms);
  return game_ > 0 && !gameExit_;
}

WindowGeometry XvfbSession::windowGeometry() const {
  XSync(display_, False);
  XWindowAttributes a{};
  XGetWindowAttributes(display_, window_, &a);
  // A window manager puts the window inside its frame: the place on the screen is the one that counts.
  int x = 0, y = 0;
  Window child;
  // The attributes give a position relative to the parent. A window at (1, 22) inside a frame at
  // (10, 20) is translated to (11, 42).
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

namespace {

// Reads the root window, so the result is what is visible there, including anything lying over the
// program. Pixel (column, row) lands at index row * width + column. The result is empty when the
// server refuses the rectangle, for instance one reaching past the screen's edge.
std::vector<unsigned long> ScreenPixels(_XDisplay* display, int x, int y, int width, int height) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

}  // namespace

unsigned long XvfbSession::screenPixel(int x, int y) const {
  const std::vector<unsigned long> pixel = ScreenPixels(display_, x, y, 1, 1);
  // All bits set cannot be mistaken for a colour, which has only the low 24 bits.
  return pixel.empty() ? ~0ul : pixel[0];
}

std::vector<unsigned long> XvfbSession::windowPixels() const {
  const WindowGeometry g = windowGeometry();
  return ScreenPixels(display_, g.x, g.y, g.width, g.height);
}

bool XvfbSession::coverWindowBriefly() const {
  const WindowGeometry g = windowGeometry();
  const int screen = DefaultScreen(display_);
  const unsigned long white = WhitePixel(display_, screen);
  // Override-redirect: no window manager moves or frames it, and it stays above a fullscreen window.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = white;
  const Window cover = XCreateWindow(display_, DefaultRootWindow(display_), g.x, g.y, g.width, g.height, 0,
                                     CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display_, cover);
  XSync(display_, False);
  bool covered = false;
  for (const auto end = std::chrono::steady_clock::now() + 2s; !covered && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(50ms);
    const std::vector<unsigned long> shown = windowPixels();
    // all_of is true for an empty list, so a failed read has to be ruled out first.
    covered = !shown.empty() && std::all_of(shown.begin(), shown.end(), [](unsigned long p) { return p == 0xFFFFFF; });
  }
  // Destroying the cover also unmaps it, which exposes the program's window again. This happens
  // whether or not the white was seen.
  XDestroyWindow(display_, cover);
  XSync(display_, False);
  return covered;
}

}  // namespace koromu
