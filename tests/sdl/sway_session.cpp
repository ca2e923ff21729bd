/*
 * Runs sway without a screen as another user, starts one program in it, and looks at and drives
 * its window through command-line clients. start() must come first: it builds the folder and the
 * environment that asUser() hands to each command, and adds sway's display and socket once sway
 * has reported them. startGame() then polls the layout tree until the window has a width. The
 * window queries fetch a new tree each time, so no position is cached. game_ holds the program's
 * pid until its exit is seen, and exitStatus_ keeps the result after that.
 */
#include "tests/sdl/sway_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/sdl/child_process.h"

namespace koromu {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const char* const kTitle = "ころむころむ";

// The program's window in sway's tree: a view (it has a pid) with the title.
const nlohmann::json* FindWindow(const nlohmann::json& node) {
  // The pid test must stay first: value() falls back to "" only when the name is absent and throws
  // on a null one.
  if (node.contains("pid") && node.value("name", "") == kTitle) return &node;
  for (const char* children : {"nodes", "floating_nodes"})
    if (node.contains(children))
      for (const nlohmann::json& child : node[children])
        if (const nlohmann::json* found = FindWindow(child)) return found;
  return nullptr;
}

// That window's node in the tree swaymsg printed; null when there is none.
nlohmann::json WindowIn(const std::string& tree) {
  // With exceptions off, output that is not JSON, such as nothing at all from a failed swaymsg,
  // becomes a discarded value and so counts as no window.
  const nlohmann::json root = nlohmann::json::parse(tree, nullptr, false);
  const nlohmann::json* window = root.is_discarded() ? nullptr : FindWindow(root);
  // Copied, because the pointer leads into root, which ends with this function.
  return window ? *window : nlohmann::json();
}

// A binary PPM (P6, 8 bits) as 0xRRGGBB pixels; empty when it is not one of that size.
std::vector<unsigned long> PpmPixels(const std::string& bytes, int width, int height) {
  std::istringstream in(bytes);
  std::string magic;
  int w = 0, h = 0, depth = 0;
  in >> magic >> w >> h >> depth;
  // Exactly one byte: a sample may itself have the value of a space or newline, so skipping all
  // white space could eat pixels.
  in.get();  // the one white space before the samples
  if (magic != "P6" || w != width || h != height || depth != 255) return {};
  std::vector<unsigned long> pixels(static_cast<size_t>(w) * h);
  for (unsigned long& p : pixels) {
    unsigned char rgb[3];
    if (!in.read(reinterpret_cast<char*>(rgb), 3)) return {};
    // Bytes 12 34 56 (hex) become 0x123456.
    p = static_cast<unsigned long>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
  }
  return pixels;
}

}  // namespace

std::string SwaySession::MissingTools() {
  return MissingPrograms({"sway", "swaymsg", "grim", "wtype", "setpriv"});
}

SwaySession::SwaySession(std::string program, UserWithoutRoot user)
    : program_(std::move(program)), user_(std::move(user)) {}

SwaySession::~SwaySession() {
  Stop(game_);
  Stop(sway_);
  if (!folder_.empty()) fs::remove_all(folder_);
}

std::string SwaySession::start(const std::vector<std::string>& configLines) {
  static int sessions = 0;
  // The pid keeps test processes apart and the counter keeps sessions within one process apart, as
  // in koromu-sway-4242-2.
  folder_ = fs::temp_directory_path() / ("koromu-sway-" + std::to_string(getpid()) + "-" + std::to_string(++sessions));
  fs::remove_all(folder_);
  const fs::path run = folder_ / "run";
  home_ = folder_ / "home";
  fs::create_directories(run);
  fs::create_directories(home_);
  // Wayland wants its runtime folder the user's alone.
  if (chmod(run.c_str(), 0700) != 0 || !user_.own(run) || !user_.own(home_))
    return "cannot give " + folder_.string() + " to the user";

  const fs::path config = folder_ / "config";
  {
    // The inner block closes the file, so the whole text is written before sway reads it.
    std::ofstream out(config);
    out << "output HEADLESS-1 resolution 1024x768 position 0,0\n"
           "xwayland disable\n";
    for (const std::string& line : configLines) out << line << '\n';
    // Run once the output exists and the configuration is applied: the session is ready.
    out << "exec printf '%s %s\\n' \"$WAYLAND_DISPLAY\" \"$SWAYSOCK\" >&\"$KOROMU_SWAY_READY\"\n";
  }
  environment_ = {"PATH=/usr/bin:/bin", "HOME=" + home_.string(), "LANG=C.UTF-8", "XDG_RUNTIME_DIR=" + run.string()};
  const fs::path log = folder_ / "sway.log";
  const std::string ready = SpawnAndReadLine(
      asUser({"sway", "-c", config.string()},
             {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1", "KOROMU_SWAY_READY={fd}"}),
      {}, &sway_, log.string());
  // Split at the first space: "wayland-1 /run/s.sock" gives the display wayland-1 and the socket
  // /run/s.sock. A line without a space means sway never reported itself ready, so its log becomes
  // the reason.
  const auto space = ready.find(' ');
  if (space == std::string::npos) {
    std::ifstream in(log);
    return "sway did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
  }
  environment_.push_back("WAYLAND_DISPLAY=" + ready.substr(0, space));
  environment_.push_back("SWAYSOCK=" + ready.substr(space + 1));
  return "";
}

bool SwaySession::startGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                            const std::string& errorFile) {
  std::vector<std::string> command{program_};
  command.insert(command.end(), args.begin(), args.end());
  game_ = Spawn(asUser(command, env), {}, errorFile);
  for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
    if (windowGeometry().width > 0) {
      // Sway lists a window as soon as it maps it, before laying it out.
      std::this_thread::sleep_for(300ms);
      return true;
    }
    // A zero timeout only asks whether the program has ended. Clearing game_ then keeps waitExit()
    // and the destructor off a pid the system may reuse.
    if ((exitStatus_ = WaitExit(game_, 0ms))) {
      game_ = 0;
      return false;
    }
    std::this_thread::sleep_for(50ms);
  }
  // After a timeout game_ stays set, so the program can still be waited for and is stopped with
  // the session.
  return false;
}

std::optional<int> SwaySession::waitExit(std::chrono::milliseconds timeout) {
  // Once the exit has been seen, later calls return the stored status without waiting.
  if (game_ > 0 && (exitStatus_ = WaitExit(game_, timeout))) game_ = 0;
  return exitStatus_;
}

std::string SwaySession::tree() const { return RunToEnd(asUser({"swaymsg", "-t", "get_tree"})).out; }

WindowGeometry SwaySession::windowGeometry() const {
  const nlohmann::json window = WindowIn(tree());
  if (window.is_null()) return {};
  // The drawing area sits at window_rect inside the container, under sway's border and title.
  const nlohmann::json &outer = window["rect"], &inner = window["window_rect"];
  // A container at 100,80 with its window_rect at 2,26 puts the drawing area at 102,106.
  return {outer["x"].get<int>() + inner["x"].get<int>(), outer["y"].get<int>() + inner["y"].get<int>(),
          inner["width"].get<int>(), inner["height"].get<int>()};
}

bool SwaySession::floating() const {
  const nlohmann::json window = WindowIn(tree());
  // value() throws on a null node, so the object test has to come first.
  return window.is_object() && window.value("type", "") == "floating_con";
}

std::vector<unsigned long> SwaySession::pixels(const WindowGeometry& a) const {
  // Without a window the geometry is all zero, so windowPixels() ends here with an empty result.
  if (a.width <= 0 || a.height <= 0) return {};
  const std::string area = std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.width) + "x" +
                           std::to_string(a.height);
  const Finished shot = RunToEnd(asUser({"grim", "-t", "ppm", "-g", area, "-"}));
  return shot.status == 0 ? PpmPixels(shot.out, a.width, a.height) : std::vector<unsigned long>{};
}

int SwaySession::press(const std::string& key) const {
  return RunToEnd(asUser({"wtype", "-s", "100", "-k", key})).status;
}

int SwaySession::closeWindow() const {
  return RunToEnd(asUser({"swaymsg", "[pid=" + std::to_string(game_) + "] kill"})).status;
}

}  // namespace koromu
