#include "tests/window_soak/random_keys.h"

#include <cstddef>

namespace koromu {

namespace {

struct Press {
  std::vector<std::string> keys;  // xdotool key names, pressed in turn
  double weight;
};

// Moving and turning the pair dominate, as in real play; F2 resizes the window, so it is rare,
// and F4 switches the symbol view.
const std::vector<Press> kPresses = {
    {{"Left"}, 8}, {{"Right"}, 8}, {{"Up"}, 5}, {{"Down"}, 6},
    {{"space"}, 4}, {{"Return"}, 2}, {{"z"}, 4}, {{"x"}, 4},
    {{"n"}, 1}, {{"Shift_L"}, 1}, {{"F3"}, 1}, {{"F2"}, 0.2}, {{"F4"}, 0.3}, {{"Escape", "space"}, 0.3},
    {{"KP_0"}, 0.5}, {{"KP_1"}, 0.5}, {{"KP_2"}, 0.5}, {{"KP_3"}, 0.5}, {{"KP_4"}, 0.5},
    {{"KP_5"}, 0.5}, {{"KP_6"}, 0.5}, {{"KP_7"}, 0.5}, {{"KP_8"}, 0.5}, {{"KP_9"}, 0.5},
};

}  // namespace

std::vector<std::string> RandomKeyCommands(std::mt19937& random, double seconds) {
  std::vector<double> weights;
  for (const Press& p : kPresses) weights.push_back(p.weight);
  std::discrete_distribution<size_t> press(weights.begin(), weights.end());
  std::uniform_int_distribution<int> pauseMs(30, 250);
  std::vector<std::string> commands;
  for (double elapsed = 0; elapsed < seconds;) {
    commands.push_back("key");
    for (const std::string& key : kPresses[press(random)].keys) commands.push_back(key);
    const int pause = pauseMs(random);
    commands.push_back("sleep");
    commands.push_back(std::to_string(pause / 1000.0));
    elapsed += pause / 1000.0;
  }
  return commands;
}

}  // namespace koromu
