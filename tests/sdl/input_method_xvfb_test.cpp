// The game under a Japanese input method that is on: IBus with Anthy in hiragana mode would
// turn Z, X and N into kana and take Space and the arrows for its composition, unless the game
// keeps text input off. Every key must reach the game. A window of this test's own, with text
// input on, shows first that the input method really takes the keys on this display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/sdl/input_method_session.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// The key events of a trace, as "key N".
std::vector<std::string> TracedKeys(const std::string& trace) {
  static const std::regex kKey("\"ev\":\"(key [0-9]+)\"");
  std::vector<std::string> keys;
  std::ifstream in(trace);
  std::smatch match;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, match, kKey)) keys.push_back(match[1]);
  return keys;
}

// NAME=VALUE entries set in this process for as long as it lives; the old values come back after.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
      const std::string name = entry.substr(0, entry.find('='));
      const char* old = std::getenv(name.c_str());
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      setenv(name.c_str(), entry.substr(name.size() + 1).c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Opens an SDL window with text input on, as SDL leaves it by default, types the keys into it
// through xdotool and returns the text SDL delivered as typed within two seconds.
std::string TextTypedIntoTextInputWindow(XvfbSession& session, const std::vector<std::string>& env,
                                         const std::vector<std::string>& keys) {
  std::vector<std::string> entries = env;
  entries.insert(entries.end(), {"DISPLAY=" + session.displayName(), "SDL_VIDEODRIVER=x11", "SDL_IM_MODULE=ibus"});
  const ScopedEnvironment environment(entries);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no SDL video: ") + SDL_GetError();
  const std::string title = "koromu text input";
  SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, 200, 100, SDL_WINDOW_SHOWN);
  SDL_StartTextInput();
  std::string typed;
  if (window) {
    const auto pump = [&](std::chrono::milliseconds span) {
      for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
          if (event.type == SDL_TEXTINPUT) typed += event.text.text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    };
    pump(std::chrono::milliseconds(500));  // mapped, and known to the input method
    std::vector<std::string> args{"search", "--sync", "--name", title, "windowfocus", "--sync", "key", "--delay", "100"};
    args.insert(args.end(), keys.begin(), keys.end());
    session.xdotool(args);
    pump(std::chrono::seconds(2));
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return typed;
}

using InputMethodXvfb = XvfbFixture;

TEST_F(InputMethodXvfb, EveryKeyReachesTheGameWithAnthyInHiraganaMode) {
  InputMethodSession inputMethod(session_.displayName());
  if (const std::string why = inputMethod.start(); !why.empty()) GTEST_SKIP() << "no IBus with Anthy: " << why;

  // Anthy composes k and a into a kana, committed by Return.
  ASSERT_EQ(TextTypedIntoTextInputWindow(session_, inputMethod.clientEnvironment(), {"k", "a", "Return"}),
            "\u304b")
      << "the input method does not take keys on this display, so the game's keys below prove nothing";

  const std::string trace = (folder_ / "window.jsonl").string();
  std::vector<std::string> env = inputMethod.clientEnvironment();
  env.push_back("SDL_AUDIODRIVER=dummy");
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,1", "--seed", "1", "--trace", trace}, env))
      << "no window named ころむころむ";
  // Z starts a stage from the title, the rest steer in it.
  ASSERT_EQ(session_.press({"z", "x", "n", "space", "Left", "Right", "Up", "Down"}), 0);
  const std::vector<std::string> expected{"key 90", "key 88", "key 78", "key 32",
                                          "key 37", "key 39", "key 38", "key 40"};
  session_.waitUntil([&] { return TracedKeys(trace) == expected; }, 3s);
  EXPECT_EQ(TracedKeys(trace), expected);
  session_.requestClose();
}

}  // namespace
}  // namespace koromu
