// The built program in a real X server (Xvfb): its window's name and size, and the two ways of
// closing it, each ending the program with status 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace koromu {
namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (outFd >= 0) dup2(outFd, 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit status, or nothing when the process is still running after the timeout.
std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!WaitExit(pid, 2s)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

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

class SdlWindowXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                  {});
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    displayName_ = ":" + number;
    display_ = XOpenDisplay(displayName_.c_str());
    ASSERT_NE(display_, nullptr);
    data_ = std::filesystem::temp_directory_path() / ("koromu-xvfb-" + std::to_string(getpid()));
    std::filesystem::create_directories(data_);
  }

  void TearDown() override {
    Stop(game_);
    if (display_) XCloseDisplay(display_);
    Stop(xvfb_);
    if (!data_.empty()) std::filesystem::remove_all(data_);
  }

  // Starts the game and waits for its window by name; 0 when none appears.
  Window startGame(const std::string& progress) {
    game_ = Spawn({KOROMU_BINARY, "--data", data_.string(), "--progress", progress, "--seed", "1"},
                  {"DISPLAY=" + displayName_, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"});
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      Window root, parent, *children = nullptr;
      unsigned int count = 0;
      Window found = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
          XWindowAttributes attributes;
          if (NetWmName(display_, children[i]) == "ころむころむ" &&
              XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        }
        if (children) XFree(children);
      }
      if (found) {
        std::this_thread::sleep_for(300ms);  // let the layout settle
        return found;
      }
      std::this_thread::sleep_for(50ms);
    }
    return 0;
  }

  XWindowAttributes attributesOf(Window window) {
    XSync(display_, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    return attributes;
  }

  void expectDrawingArea(Window window, int width, int height, int x, int y) {
    const XWindowAttributes a = attributesOf(window);
    EXPECT_EQ(a.width, width);
    EXPECT_EQ(a.height, height);
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(a.y, y);
  }

  int press(Window window, const std::string& key) {
    const std::string command =
        "DISPLAY=" + displayName_ + " xdotool windowfocus --sync " + std::to_string(window) + " key " + key;
    return std::system(command.c_str());
  }

  std::optional<int> gameExit() {
    const auto status = WaitExit(game_, 5s);
    if (status) game_ = 0;
    return status;
  }

  pid_t xvfb_ = 0, game_ = 0;
  std::string displayName_;
  Display* display_ = nullptr;
  std::filesystem::path data_;
};

TEST_F(SdlWindowXvfb, WindowIsLaidOutF2DoublesItAndEscOnTheTitleEndsTheProgram) {
  const Window window = startGame("0,1");
  ASSERT_NE(window, 0u) << "no window named ころむころむ";
  // Centred as a window with the classic frame would be: outside 335 x 400.
  expectDrawingArea(window, 329, 369, (1024 - 335) / 2 + 3, (768 - 400) / 2 + 28);
  // F2 doubles the playfield; the window grows and is centred again.
  ASSERT_EQ(press(window, "F2"), 0);
  const auto end = std::chrono::steady_clock::now() + 3s;
  while (attributesOf(window).width != 644 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(50ms);
  expectDrawingArea(window, 644, 629, (1024 - 650) / 2 + 3, (768 - 660) / 2 + 28);
  ASSERT_EQ(press(window, "Escape"), 0);
  EXPECT_EQ(gameExit(), std::optional<int>(0));
}

TEST_F(SdlWindowXvfb, TheWindowManagersCloseEndsTheProgramAtZoom2) {
  const Window window = startGame("0,2");
  ASSERT_NE(window, 0u) << "no window named ころむころむ";
  const XWindowAttributes a = attributesOf(window);
  EXPECT_EQ(a.width, 644);
  EXPECT_EQ(a.height, 629);
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &close);
  XFlush(display_);
  EXPECT_EQ(gameExit(), std::optional<int>(0));
}

TEST(SdlWindowNoDisplay, SaysSoAndExitsNonZero) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
                              std::string(KOROMU_BINARY) + " --progress 0,1 2>&1";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, out)) text += buffer;
  const int status = pclose(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << text;
  EXPECT_NE(text.find("no display for the window"), std::string::npos) << text;
}

}  // namespace
}  // namespace koromu
