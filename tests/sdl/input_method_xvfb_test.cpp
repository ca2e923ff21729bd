// The game under a Japanese input method that is on: IBus with Anthy in hiragana mode would
// turn Z, X and N into kana and take Space and the arrows for its composition, unless the game
// keeps text input off. Every key must reach the game.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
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

using InputMethodXvfb = XvfbFixture;

TEST_F(InputMethodXvfb, EveryKeyReachesTheGameWithAnthyInHiraganaMode) {
  InputMethodSession inputMethod(session_.displayName());
  if (const std::string why = inputMethod.start(); !why.empty()) GTEST_SKIP() << "no IBus with Anthy: " << why;

  const std::string trace = (folder_ / "window.jsonl").string();
  std::vector<std::string> env = inputMethod.clientEnvironment();
  env.push_back("SDL_AUDIODRIVER=dummy");
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,1", "--seed", "1", "--trace", trace}, env))
      << "no window named ころむころむ";
  // Z starts a stage from the title, the rest steer in it.
  ASSERT_EQ(session_.press({"z", "x", "n", "space", "Left", "Right", "Up", "Down"}), 0);
  const std::vector<std::string> expected{"key 90", "key 88", "key 78", "key 32",
                                          "key 37", "key 39", "key 38", "key 40"};
  const auto end = std::chrono::steady_clock::now() + 3s;
  while (TracedKeys(trace) != expected && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(TracedKeys(trace), expected);
  session_.requestClose();
}

}  // namespace
}  // namespace koromu
