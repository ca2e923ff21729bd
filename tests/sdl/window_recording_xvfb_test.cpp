// A game played on the real window under Xvfb, recorded and traced as it goes: a headless
// scripted run of its recording, with the seed and progress its header names, and a replay of it
// in the window must both give the window's trace line for line, so what a player records can be
// replayed and checked anywhere.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sdl/command_output.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// The clear time follows the real clock in the window and the virtual one in a scripted run.
std::vector<std::string> TraceLines(std::istream& in) {
  static const std::regex kClearTime("\"ClearTime\":\"[^\"]*\"");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::regex_replace(line, kClearTime, ""));
  return lines;
}

void ExpectSameTrace(const std::vector<std::string>& lines, const std::vector<std::string>& window, const char* what) {
  ASSERT_EQ(lines.size(), window.size()) << what;
  for (size_t i = 0; i < window.size(); ++i) ASSERT_EQ(lines[i], window[i]) << what << ", line " << i + 1;
}

using WindowRecordingXvfb = XvfbFixture;

TEST_F(WindowRecordingXvfb, AScriptedRunAndAReplayOfTheRecordingRetraceTheWindowGame) {
  const std::string recording = (folder_ / "game.txt").string(), trace = (folder_ / "window.jsonl").string();
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,1", "--seed", "5", "--record",
                                  recording, "--trace", trace},
                                 {"SDL_AUDIODRIVER=dummy"}))
      << "no window named ころむころむ";
  // A new game, the intro skipped, then moves, turns, drops, a pause and a zoom, with the pair
  // falling on its own in between.
  ASSERT_EQ(session_.press({"space"}), 0);
  ASSERT_EQ(session_.xdotool({"windowfocus", "--sync", std::to_string(session_.window()), "key", "space", "sleep",
                              "0.5", "key", "Left", "Left", "z", "sleep", "0.4", "key", "Down", "Down", "Down",
                              "sleep", "0.6", "key", "Right", "x", "x", "sleep", "0.3", "key", "F3", "sleep", "0.3",
                              "key", "Left", "F3", "sleep", "0.5", "key", "F2", "sleep", "0.5", "key", "Up",
                              "Right", "Right", "sleep", "1.5"}),
            0);
  session_.requestClose();
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));

  std::ifstream windowTrace(trace);
  ASSERT_TRUE(windowTrace) << "no trace written to " << trace;
  const std::vector<std::string> window = TraceLines(windowTrace);
  // The keys reached a falling pair, the pause and the zoom.
  const auto traced = [&](const std::string& text) {
    return std::any_of(window.begin(), window.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(traced("\"ev\":\"key 37\",\"State\":2,")) << "no Left while a pair fell";
  EXPECT_TRUE(traced("\"Paused\":true")) << "F3 never paused";
  EXPECT_TRUE(traced("\"Zoom\":2")) << "F2 never zoomed";

  int status = 0;
  std::istringstream scripted(CommandOutput(std::string(KOROMU_BINARY) + " --script " + recording + " --data " + folder_.string() +
                                                " --seed 5 --progress 0,1",
                                  &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ExpectSameTrace(TraceLines(scripted), window, "the scripted run");

  // Replayed in the window, the recording plays the same game again, closes the window where the
  // player did, and leaves the progress file as it was.
  const std::filesystem::path progress = folder_ / "Dat" / "Mofu.dat";
  const std::string progressBytes("\x05\x02\x00", 3);
  std::ofstream(progress, std::ios::binary) << progressBytes;
  const std::string replayTrace = (folder_ / "replay.jsonl").string();
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--replay", recording, "--trace", replayTrace},
                                 {"SDL_AUDIODRIVER=dummy"}))
      << "no window for the replay";
  ASSERT_EQ(session_.press({"Escape", "Escape", "space"}), 0);  // the keyboard has no say
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << "the replay did not close the window by itself";
  std::ifstream replayed(replayTrace);
  ExpectSameTrace(TraceLines(replayed), window, "the replay");
  std::ifstream saved(progress, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>()), progressBytes);
}

}  // namespace
}  // namespace koromu
