/*
 * Runs a private D-Bus session bus and an IBus daemon on one X display, then waits until Anthy
 * answers as the engine. The bus comes first, because its address goes into the environment of the
 * daemon, of the ibus commands that query it and of the client programs. Settings and the daemon's
 * log live in a temporary home named after the process id, which the destructor removes.
 */
#include "tests/sdl/input_method_session.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/sdl/child_process.h"
#include "tests/sdl/command_output.h"
#include "tests/sdl/xvfb_session.h"

namespace koromu {

using namespace std::chrono_literals;

InputMethodSession::InputMethodSession(std::string displayName)
    : displayName_(std::move(displayName)),
      home_(std::filesystem::temp_directory_path() / ("koromu-ibus-" + std::to_string(getpid()))) {}

// The daemon is stopped before the bus it talks over, and the home goes last, since the daemon's
// log is in it.
InputMethodSession::~InputMethodSession() {
  Stop(daemon_);
  Stop(bus_);
  std::filesystem::remove_all(home_);
}

std::vector<std::string> InputMethodSession::clientEnvironment() const {
  return {"HOME=" + home_.string(), "DBUS_SESSION_BUS_ADDRESS=" + busAddress_, "XMODIFIERS=@im=ibus"};
}

std::vector<std::string> InputMethodSession::daemonEnvironment() const {
  std::vector<std::string> env = clientEnvironment();
  env.push_back("DISPLAY=" + displayName_);
  // Settings in a file under the private home, read by the engine when it starts.
  env.push_back("GSETTINGS_BACKEND=keyfile");
  // The Anthy engine is a script for Debian's own Python, not for one put first on the path.
  env.push_back("PATH=/usr/bin:/bin");
  return env;
}

// Asks for Anthy, then reads the engine back. Only the answer "anthy" counts, so a failed request
// just means another try in start().
bool InputMethodSession::anthyIsTheEngine() const {
  std::string command = "env";
  for (const std::string& e : daemonEnvironment()) command += " '" + e + "'";
  int status = 0;
  CommandOutput(command + " ibus engine anthy 2>/dev/null", &status);
  return CommandOutput(command + " ibus engine 2>/dev/null", &status) == "anthy\n";
}

std::string InputMethodSession::start() {
  for (const char* program : {"dbus-daemon", "ibus-daemon", "ibus"})
    if (!XvfbSession::OnPath(program)) return std::string(program) + " is not installed";
  if (!std::filesystem::exists("/usr/share/ibus/component/anthy.xml")) return "ibus-anthy is not installed";

  // Clears what an earlier start may have left, so only the setting written below applies.
  std::filesystem::remove_all(home_);
  const std::filesystem::path settings = home_ / ".config" / "glib-2.0" / "settings";
  std::filesystem::create_directories(settings);
  std::ofstream(settings / "keyfile") << "[org/freedesktop/ibus/engine/anthy/common]\ninput-mode=0\n";  // hiragana

  busAddress_ = SpawnAndReadLine({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"}, {}, &bus_);
  if (busAddress_.empty()) return "dbus-daemon did not start a session bus";
  daemon_ = Spawn({"ibus-daemon", "--xim", "--panel=disable", "--config=/usr/libexec/ibus-memconf"},
                  daemonEnvironment(), (home_ / "ibus-daemon.log").string());
  const auto end = std::chrono::steady_clock::now() + 15s;
  while (std::chrono::steady_clock::now() < end) {
    if (anthyIsTheEngine()) return "";
    if (WaitExit(daemon_, 0ms)) {
      // The daemon has already ended, so the destructor must not be left with its old process id.
      daemon_ = 0;
      std::ifstream log(home_ / "ibus-daemon.log");
      return "ibus-daemon ended at start: " + std::string(std::istreambuf_iterator<char>(log), {});
    }
    std::this_thread::sleep_for(200ms);
  }
  return "ibus-daemon did not take Anthy as its engine within 15 seconds";
}

}  // namespace koromu
