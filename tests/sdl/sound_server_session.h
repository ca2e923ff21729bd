// A private sound server as today's desktops run one: PipeWire with WirePlumber and its
// PulseAudio server (pipewire-pulse), on a session bus of its own, run by a user without root,
// with one null sink, made by the server's own configuration so that it is there again after
// every restart. Its monitor is recorded with parec. Everything started here is stopped when the
// session ends, by the pids it started.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/sdl/user_without_root.h"

namespace koromu {

class SoundServerSession {
 public:
  // The programs the session needs that are not installed, or "".
  static std::string MissingTools();

  explicit SoundServerSession(UserWithoutRoot user);
  ~SoundServerSession();
  SoundServerSession(const SoundServerSession&) = delete;
  SoundServerSession& operator=(const SoundServerSession&) = delete;

  // The bus and the servers, waited for; "" once the sink is the default one, otherwise why not.
  std::string start();
  // The bus alone, for servers started later; "" once it runs, otherwise why not.
  std::string startBus();
  // Ends the servers (SIGTERM), waiting until they are gone; the recording ends with them.
  void stopServers();
  // Starts the servers again and waits for them as start() does.
  std::string startServers();

  // Records the sink's monitor, 16-bit stereo at 44100 Hz, into a file of the session until the
  // servers go; its path.
  std::filesystem::path record(const std::string& name);

  // Runs args as the user with the session's environment (and these NAME=VALUE entries) only.
  std::vector<std::string> asUser(const std::vector<std::string>& args,
                                  const std::vector<std::string>& env = {}) const {
    return user_.commandIn(environment_, env, args);
  }
  // A folder in the session the user owns.
  const std::filesystem::path& home() const { return home_; }

  // The streams playing to the server, as `pactl list sink-inputs` lists them.
  std::string sinkInputs() const;

 private:
  // Whether the command, run as the user, succeeds printing `part` within ten seconds.
  bool awaitAnswer(const std::vector<std::string>& command, const std::string& part) const;

  UserWithoutRoot user_;
  std::filesystem::path folder_, run_, home_;
  std::vector<std::string> environment_;
  pid_t bus_ = 0;
  std::vector<pid_t> servers_, recorders_;
};

}  // namespace koromu
