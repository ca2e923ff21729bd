#include "tests/sdl/sound_server_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/sdl/child_process.h"

namespace koromu {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kSink = "koromu_test";

// A session bus that starts nothing on demand: nothing runs here that the session did not start.
std::string BusConfig(const fs::path& socket) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>unix:path=" +
         socket.string() +
         "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

// Read by PipeWire over its own configuration at every start.
std::string NullSink() {
  return std::string("context.objects = [\n"
                     "  { factory = adapter\n"
                     "    args = {\n"
                     "      factory.name = support.null-audio-sink\n"
                     "      node.name = \"") +
         kSink +
         "\"\n"
         "      node.description = \"koromu test sink\"\n"
         "      media.class = Audio/Sink\n"
         "      object.linger = true\n"
         "      audio.position = [ FL FR ]\n"
         "      priority.session = 1009\n"
         "      priority.driver = 1009\n"
         "    }\n"
         "  }\n"
         "]\n";
}

bool Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

std::string SoundServerSession::MissingTools() {
  return MissingPrograms({"pipewire", "pw-cli", "pw-metadata", "wireplumber", "pipewire-pulse", "pactl", "parec",
                          "dbus-daemon", "setpriv"});
}

SoundServerSession::SoundServerSession(UserWithoutRoot user) : user_(std::move(user)) {}

SoundServerSession::~SoundServerSession() {
  stopServers();
  Stop(bus_);
  if (!folder_.empty()) fs::remove_all(folder_);
}

std::string SoundServerSession::start() {
  const std::string bus = startBus();
  return bus.empty() ? startServers() : bus;
}

std::string SoundServerSession::startBus() {
  folder_ = fs::temp_directory_path() / ("koromu-sound-" + std::to_string(getpid()));
  fs::remove_all(folder_);
  run_ = folder_ / "run";
  home_ = folder_ / "home";
  const fs::path config = home_ / ".config", bus = run_ / "bus";
  fs::create_directories(run_);
  fs::create_directories(home_);
  if (!Write(config / "pipewire" / "pipewire.conf.d" / "koromu-null-sink.conf", NullSink()) ||
      // The game's retries must not start a PulseAudio of their own where one is installed.
      !Write(config / "pulse" / "client.conf", "autospawn = no\n") || !Write(folder_ / "bus.conf", BusConfig(bus)))
    return "cannot write the configuration in " + folder_.string();
  if (chmod(run_.c_str(), 0700) != 0 || !user_.own(run_)) return "cannot give " + run_.string() + " to the user";
  if (!user_.ownAll(home_)) return "cannot give " + home_.string() + " to the user";
  environment_ = {"PATH=/usr/bin:/bin", "HOME=" + home_.string(), "LANG=C.UTF-8", "XDG_RUNTIME_DIR=" + run_.string(),
                  "XDG_CONFIG_HOME=" + config.string(), "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus.string()};
  // WirePlumber ends at once without a session bus.
  if (SpawnAndReadLine(asUser({"dbus-daemon", "--config-file=" + (folder_ / "bus.conf").string(), "--nofork",
                               "--nopidfile", "--print-address={fd}"}),
                       {}, &bus_, (folder_ / "dbus.log").string())
          .empty())
    return "dbus-daemon did not start a session bus";
  return "";
}

std::string SoundServerSession::startServers() {
  // pipewire-pulse makes this folder itself, but gives up when a client (the readiness check's
  // pactl) made it in between.
  const fs::path pulse = run_ / "pulse";
  fs::create_directories(pulse);
  if (chmod(pulse.c_str(), 0700) != 0 || !user_.own(pulse)) return "cannot give " + pulse.string() + " to the user";
  // None of them says when it is ready. WirePlumber gives up at once when PipeWire does not
  // answer yet: a stream would then never be linked, and SDL's PipeWire driver waits for that.
  const auto spawn = [&](const char* server) {
    servers_.push_back(Spawn(asUser({server}), {}, (folder_ / (std::string(server) + ".log")).string()));
  };
  spawn("pipewire");
  if (!awaitAnswer({"pw-cli", "info", "0"}, "")) return "PipeWire did not answer within ten seconds";
  spawn("wireplumber");
  spawn("pipewire-pulse");
  // Ready once WirePlumber has made the sink the default and the PulseAudio server says so.
  const std::string chosen = std::string("key:'default.audio.sink' value:'{\"name\":\"") + kSink + "\"}'";
  if (!awaitAnswer({"pw-metadata", "-n", "default", "0", "default.audio.sink"}, chosen)) {
    std::ifstream log(folder_ / "wireplumber.log");
    return std::string("WirePlumber did not make ") + kSink + " the default sink within ten seconds; it said: " +
           std::string(std::istreambuf_iterator<char>(log), {});
  }
  if (!awaitAnswer({"pactl", "info"}, std::string("Default Sink: ") + kSink + "\n"))
    return "pipewire-pulse did not answer within ten seconds";
  return "";
}

bool SoundServerSession::awaitAnswer(const std::vector<std::string>& command, const std::string& part) const {
  for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
    const Finished answer = RunToEnd(asUser(command));
    if (answer.status == 0 && answer.out.find(part) != std::string::npos) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

void SoundServerSession::stopServers() {
  // The recorders end with the servers they record; stopped first all the same.
  for (std::vector<pid_t>* pids : {&recorders_, &servers_}) {
    for (auto pid = pids->rbegin(); pid != pids->rend(); ++pid) Stop(*pid);  // PipeWire itself last
    pids->clear();
  }
}

fs::path SoundServerSession::record(const std::string& name) {
  const fs::path path = folder_ / name;
  std::ofstream{path};
  user_.own(path);
  recorders_.push_back(Spawn(asUser({"parec", "-d", std::string(kSink) + ".monitor", "--format=s16le", "--rate=44100",
                                     "--channels=2", "--raw", "--latency-msec=20", path.string()}),
                             {}, (folder_ / (name + ".log")).string()));
  return path;
}

std::string SoundServerSession::sinkInputs() const { return RunToEnd(asUser({"pactl", "list", "sink-inputs"})).out; }

}  // namespace koromu
