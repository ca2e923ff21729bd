#pragma once
// IBus with Anthy in hiragana mode on an X display, as a Japanese desktop runs it: a session
// bus of its own, the daemon with its XIM bridge, and a private home for their settings.
// Everything started here is stopped when the session ends.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace koromu {

class InputMethodSession {
 public:
  explicit InputMethodSession(std::string displayName);
  ~InputMethodSession();
  InputMethodSession(const InputMethodSession&) = delete;
  InputMethodSession& operator=(const InputMethodSession&) = delete;

  // "" once Anthy is the engine of the display; otherwise why it could not start.
  std::string start();

  // NAME=VALUE entries that make a program on the display type through the input method.
  std::vector<std::string> clientEnvironment() const;

 private:
  std::vector<std::string> daemonEnvironment() const;
  bool anthyIsTheEngine() const;

  std::string displayName_;
  std::filesystem::path home_;
  std::string busAddress_;
  pid_t bus_ = 0, daemon_ = 0;
};

}  // namespace koromu
