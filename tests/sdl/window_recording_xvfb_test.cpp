// A game played on the real window under Xvfb, recorded and traced as it goes: a headless
// scripted run of its recording, with the seed and progress its header names, and a replay of it
// in the window at every speed, also in folders whose stage list is missing or another, must all
// give the window's trace line for line, so what a player records can be replayed and checked
// anywhere. A recording that is not what it claims is refused before anything shows. What is
// written is the new game's alone, every line as it comes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "recording/recorder.h"
#include "recording/sha256.h"
#include "tests/sdl/child_process.h"
#include "tests/sdl/command_output.h"
#include "tests/sdl/file_text.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// The clear time follows the real clock in the window and the virtual one in a scripted run and
// a replay.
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

// Two stages and the record that ends the list.
const std::string kShortList = "20,4,4,20,6,0,0\n11,3,4,10,6,2,1\n0,0,0,0,0,0,0\n";

// How often `part` appears in `text`.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class WindowRecordingXvfb : public XvfbFixture {
 protected:
  // A data folder with the sounds and the music but not the shipped stage list: `list` instead,
  // or none when it is empty.
  std::filesystem::path Elsewhere(const std::string& name, const std::string& list) const {
    const std::filesystem::path elsewhere = folder_ / name;
    std::filesystem::create_directories(elsewhere / "Dat");
    std::filesystem::copy(folder_ / "Dat", elsewhere / "Dat", std::filesystem::copy_options::recursive);
    std::filesystem::remove(elsewhere / "Dat" / "MofuStage.dat");
    if (!list.empty()) std::ofstream(elsewhere / "Dat" / "MofuStage.dat", std::ios::binary) << list;
    return elsewhere;
  }

  // Runs the program on the session's display until it ends by itself, after the shell commands
  // in `first` (limits); what it printed on standard error, and its wait status.
  std::string RunAlone(const std::string& args, int* status, const std::string& first = "") const {
    return CommandOutput(first + "DISPLAY=" + session_.displayName() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 20 " +
                             std::string(KOROMU_BINARY) + " " + args + " 2>&1 >/dev/null",
                         status);
  }
};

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

  // No pad was plugged in: the joystick answered all the same and its reads failed from the first
  // tick, so a scripted run retraces the game with the joystick and without.
  const std::string recorded = FileText(recording);
  EXPECT_NE(recorded.find("\n# joystick\n"), std::string::npos) << recorded;
  EXPECT_LT(recorded.find("\njoyfail\n"), recorded.find("\ntick")) << recorded;
  EXPECT_EQ(recorded.find("\njoy "), std::string::npos) << recorded;
  for (const char* joystick : {"", " --joystick"}) {
    int status = 0;
    std::istringstream scripted(CommandOutput(std::string(KOROMU_BINARY) + " --script " + recording + " --data " +
                                                  folder_.string() + " --seed 5 --progress 0,1" + joystick,
                                              &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ExpectSameTrace(TraceLines(scripted), window, (std::string("the scripted run") + joystick).c_str());
  }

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
  EXPECT_EQ(FileText(progress), progressBytes);

  // Faster, and in folders whose stage list is missing or another, the recording plays the list
  // it carries, to the same trace, without a warning.
  const std::string otherList = "11,8,2,1,14,4,4\n0,0,0,0,0,0,0\n";
  for (const auto& [speed, list] : {std::pair<int, std::string>{2, ""}, {4, otherList}, {8, ""}}) {
    const std::filesystem::path elsewhere = Elsewhere("speed" + std::to_string(speed), list);
    const std::string fastTrace = (elsewhere / "replay.jsonl").string(), errors = (elsewhere / "errors.txt").string();
    ASSERT_TRUE(session_.startGame({"--data", elsewhere.string(), "--replay", recording, "--speed", std::to_string(speed),
                                    "--trace", fastTrace},
                                   {"SDL_AUDIODRIVER=dummy"}, errors))
        << "no window for the replay at speed " << speed;
    EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << "speed " << speed;
    std::ifstream fast(fastTrace);
    ExpectSameTrace(TraceLines(fast), window, ("the replay at speed " + std::to_string(speed)).c_str());
    EXPECT_EQ(FileText(errors).find("stage list"), std::string::npos) << "speed " << speed << ": " << FileText(errors);
  }
}

// A replay's clock is the scripted run's: at eight times the pace it still shows the seconds the
// recorded ticks took, not the fraction of them the window took.
TEST_F(WindowRecordingXvfb, AFastReplayShowsTheClearTimeOfTheScriptedRun) {
  // One colour, groups of one, a one-chain to clear: the first pair clears the stage, slowly.
  const std::string list = "1,1,1,5,6,0,0\n0,0,0,0,0,0,0\n";
  std::ostringstream recorded;
  Recorder(recorded).start({3, 0, 1, Sha256Hex(list), list, false});
  const std::filesystem::path recording = folder_ / "clear.txt";
  std::ofstream(recording, std::ios::binary) << recorded.str() << "key 32\ntick 300\nclose\n";

  int status = 0;
  std::istringstream scripted(CommandOutput(std::string(KOROMU_BINARY) + " --script " + recording.string() + " --data " +
                                                Elsewhere("list", list).string() + " --seed 3 --progress 0,1",
                                            &status));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::vector<std::string> want;
  for (std::string line; std::getline(scripted, line);) want.push_back(line);
  ASSERT_TRUE(std::any_of(want.begin(), want.end(), [](const std::string& line) {
    return line.find("\"ClearTime\":\"00:00:0") != std::string::npos && line.find("\"ClearTime\":\"00:00:00\"") == std::string::npos;
  })) << "the stage was not cleared in seconds";

  const std::string trace = (folder_ / "replay.jsonl").string();
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--replay", recording.string(), "--speed", "8", "--trace", trace},
                                 {"SDL_AUDIODRIVER=dummy"}))
      << "no window for the replay";
  ASSERT_EQ(session_.waitExit(20s), std::optional<int>(0));
  std::ifstream replayed(trace);
  std::vector<std::string> got;
  for (std::string line; std::getline(replayed, line);) got.push_back(line);
  ExpectSameTrace(got, want, "the replay at speed 8");
}

// The recording carries the list the game began with: a list edited during the game is said once,
// marked in the recording where the game read it, and said by the replay when it gets there.
TEST_F(WindowRecordingXvfb, AListEditedDuringARecordedGameIsSaidOnceAndMarkedForTheReplay) {
  const std::filesystem::path folder = Elsewhere("edited", kShortList);
  const std::string recording = (folder_ / "game.txt").string(), trace = (folder_ / "window.jsonl").string();
  const std::string errors = (folder_ / "errors.txt").string();
  ASSERT_TRUE(session_.startGame({"--data", folder.string(), "--progress", "0,1", "--seed", "6", "--record", recording,
                                  "--trace", trace},
                                 {"SDL_AUDIODRIVER=dummy"}, errors));
  // Stage 1 begun on the list carried; the list edited once the game has read it.
  ASSERT_EQ(session_.press({"space"}), 0);
  ASSERT_TRUE(session_.waitUntil([&] { return Count(FileText(trace), "\"ev\":\"key 32\"") == 1; }, 10s));
  std::ofstream(folder / "Dat" / "MofuStage.dat", std::ios::binary) << "11,8,2,1,14,4,4\n0,0,0,0,0,0,0\n";
  // Back to the title and into stage 1 again, twice: each Space reads the list.
  ASSERT_EQ(session_.press({"Escape", "space", "Escape", "space"}), 0);
  ASSERT_TRUE(session_.waitUntil([&] { return Count(FileText(trace), "\"ev\":\"key 32\"") == 3; }, 10s));
  session_.requestClose();
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));

  const std::string said = FileText(errors);
  EXPECT_EQ(Count(said, "koromu: the stage list " + (folder / "Dat" / "MofuStage.dat").string() +
                            " is not the one the game began with; the recording " + recording +
                            " carries the list as it was then and is marked here"),
            1u)
      << said;
  const std::string recorded = FileText(recording);
  EXPECT_EQ(Count(recorded, "# stage-list-edited\n"), 1u) << recorded;
  const size_t secondSpace = recorded.find("key 32\n", recorded.find("key 32\n") + 1);
  EXPECT_EQ(recorded.find("# stage-list-edited\n"), recorded.find('\n', secondSpace) + 1) << recorded;

  int status = 0;
  const std::string replayed = RunAlone("--data " + folder_.string() + " --replay " + recording, &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << " " << replayed;
  EXPECT_EQ(Count(replayed, "koromu: here the game of the recording " + recording +
                                " read a stage list edited since it began; the replay plays on with the list the recording carries"),
            1u)
      << replayed;
}

TEST_F(WindowRecordingXvfb, ARecordingWhoseListIsDamagedIsRefusedBeforeAnythingShowsAndOneWithoutAListWarns) {
  const std::string recording = (folder_ / "game.txt").string(), trace = (folder_ / "window.jsonl").string();
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,1", "--seed", "9", "--record", recording},
                                 {"SDL_AUDIODRIVER=dummy"}));
  ASSERT_EQ(session_.press({"space", "space", "Left", "Down"}), 0);
  session_.requestClose();
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));
  const std::string whole = FileText(recording);
  const size_t listAt = whole.find("# stage-list ");
  ASSERT_NE(listAt, std::string::npos) << whole;
  const size_t secondLine = whole.find("\n# stage-list ", listAt) + 1;
  ASSERT_NE(secondLine, 0u) << "the shipped list fits one line of base64";
  size_t events = 0;
  while (whole.compare(events, 1, "#") == 0) events = whole.find('\n', events) + 1;

  std::string edited = whole;
  edited[listAt + 20] = edited[listAt + 20] == 'A' ? 'B' : 'A';
  // Whole and under its own hash, but without the record that ends it.
  const std::string broken = "20,4,4,20,6,0,0\n";
  std::ostringstream brokenHeader;
  Recorder(brokenHeader).start({9, 0, 1, Sha256Hex(broken), broken, false});
  struct Case {
    const char* name;
    std::string text;
    const char* what;
  };
  std::ostringstream shortHeader;
  Recorder(shortHeader).start({9, 0, 1, Sha256Hex(kShortList), kShortList, false});
  for (const Case& c : {Case{"cut_off", whole.substr(0, secondLine + 30), "line 5: the stage list carried from here does not match"},
                        Case{"edited", edited, "line 5: the stage list carried from here does not match"},
                        Case{"broken", brokenHeader.str() + whole.substr(events),
                             "line 5: stage list carried in the recording: record 2 (line 2), field 1 ClearType: the file ends after 1 records"},
                        // What it quotes, escaped: the terminal is never sent the sequence itself.
                        Case{"escape", shortHeader.str() + "tick\n\x1B]0;owned\x07\x1B[2J\n", "line 7: unknown event '\\x1B]0;owned\\x07\\x1B[2J'"}}) {
    const std::filesystem::path path = folder_ / (std::string(c.name) + ".txt");
    std::ofstream(path, std::ios::binary) << c.text;
    int status = 0;
    const std::string errors = RunAlone("--data " + folder_.string() + " --replay " + path.string() + " --trace " + trace, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.name << ": status " << status << " " << errors;
    EXPECT_NE(errors.find("the recording " + path.string() + " is damaged: " + c.what), std::string::npos) << c.name << ": " << errors;
    EXPECT_FALSE(std::filesystem::exists(trace)) << c.name << ": something was played";
  }
  // One endless line, read within a memory limit far below what it would take whole.
  int zeroStatus = 0;
  const std::string zeroErrors = RunAlone("--data " + folder_.string() + " --replay /dev/zero", &zeroStatus, "ulimit -v 1048576 && ");
  EXPECT_TRUE(WIFEXITED(zeroStatus) && WEXITSTATUS(zeroStatus) == 1) << "status " << zeroStatus << " " << zeroErrors;
  EXPECT_NE(zeroErrors.find("the recording /dev/zero is damaged: line 1: the line is longer than 1 MiB"), std::string::npos)
      << zeroErrors;

  // Made before recordings carried their list: the folder's list plays, with a warning when it
  // is not the one the hash names.
  std::string withoutList = whole;
  for (size_t at; (at = withoutList.find("# stage-list ")) != std::string::npos;)
    withoutList.erase(at, withoutList.find('\n', at) + 1 - at);
  const std::filesystem::path old = folder_ / "old.txt";
  std::ofstream(old, std::ios::binary) << withoutList;
  const std::filesystem::path elsewhere = Elsewhere("other", "11,8,2,1,14,4,4\n0,0,0,0,0,0,0\n");
  int status = 0;
  const std::string errors = RunAlone("--data " + elsewhere.string() + " --replay " + old.string(), &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << " " << errors;
  EXPECT_NE(errors.find("the stage list " + (elsewhere / "Dat" / "MofuStage.dat").string() +
                        " is not the one the recording was made with"),
            std::string::npos)
      << errors;
}

TEST_F(WindowRecordingXvfb, AWriteThatFailsIsSaidOnceTheGamePlaysOnAndTheProgramEndsWithStatus1) {
  struct Case {
    const char* name;
    std::vector<std::string> outputs;
    std::vector<std::string> wrapper;
    std::string message;
    bool wholeTrace;  // the trace, written to a file that takes it all, goes on to the close
  };
  const std::string trace = (folder_ / "window.jsonl").string(), pipe = (folder_ / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A file may grow to 2048 bytes (four blocks of 512), less than two trace lines; writing more
  // fails instead of stopping the program.
  const std::vector<std::string> limited = {"sh", "-c", "trap '' XFSZ && ulimit -f 4 && exec \"$0\" \"$@\""};
  for (const Case& c : {Case{"device full", {"--record", "/dev/full", "--trace", trace}, {},
                             "koromu: cannot write the recording /dev/full: " + std::string(std::strerror(ENOSPC)) +
                                 "; the recording is incomplete\n",
                             true},
                        Case{"file size limit", {"--trace", trace}, limited,
                             "koromu: cannot write the trace " + trace + ": " + std::strerror(EFBIG) +
                                 "; the trace is incomplete\n",
                             false},
                        Case{"reader gone", {"--trace", pipe}, {},
                             "koromu: cannot write the trace " + pipe + ": " + std::strerror(EPIPE) +
                                 "; the trace is incomplete\n",
                             false}}) {
    const std::filesystem::path progress = folder_ / "Dat" / "Mofu.dat";
    std::filesystem::remove(progress);
    std::filesystem::remove(trace);
    // Whoever reads the pipe goes away after a few bytes.
    const bool piped = c.outputs.back() == pipe;
    const pid_t reader = piped ? Spawn({"sh", "-c", "head -c 100 \"$0\" >/dev/null", pipe}, {}) : 0;
    const std::string errors = (folder_ / "errors.txt").string();
    std::vector<std::string> args = {"--data", folder_.string(), "--seed", "4"};
    args.insert(args.end(), c.outputs.begin(), c.outputs.end());
    ASSERT_TRUE(session_.startGame(args, {"SDL_AUDIODRIVER=dummy"}, errors, c.wrapper)) << c.name << ": no window";
    // A new game begun and played for a while, then closed.
    ASSERT_EQ(session_.press({"space", "space", "Left", "Down", "Down"}), 0) << c.name;
    ASSERT_EQ(session_.xdotool({"sleep", "1"}), 0);
    session_.requestClose();
    EXPECT_EQ(session_.waitExit(5s), std::optional<int>(1)) << c.name;
    const std::string said = FileText(errors);
    EXPECT_EQ(Count(said, "cannot write"), 1u) << c.name << ": " << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.name << ": " << said;
    // The game played to its close, which kept the progress.
    EXPECT_EQ(FileText(progress).size(), 3u) << c.name;
    if (c.wholeTrace) {
      EXPECT_NE(FileText(trace).find("\"ev\":\"close\""), std::string::npos) << c.name;
    }
    if (piped) {
      EXPECT_EQ(WaitExit(reader, 1s), std::optional<int>(0)) << c.name << ": the reader";
    }
  }
}

// A recording and a trace over longer files of an earlier game keep none of their old bytes: each
// ends where the new game's ends, and the trace is the one its recording retraces.
TEST_F(WindowRecordingXvfb, ARecordingAndATraceOverLongerFilesKeepNoneOfTheirOldBytes) {
  const std::string recording = (folder_ / "game.txt").string(), trace = (folder_ / "window.jsonl").string();
  const std::vector<std::string> args = {"--data", folder_.string(), "--progress", "0,1", "--seed", "7",
                                         "--record", recording, "--trace", trace};
  ASSERT_TRUE(session_.startGame(args, {"SDL_AUDIODRIVER=dummy"}));
  ASSERT_EQ(session_.press({"space", "space", "Left", "z", "Down", "Right"}), 0);
  ASSERT_EQ(session_.xdotool({"sleep", "1.5"}), 0);
  session_.requestClose();
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));
  const size_t longerRecording = FileText(recording).size(), longerTrace = FileText(trace).size();

  ASSERT_TRUE(session_.startGame(args, {"SDL_AUDIODRIVER=dummy"}));
  session_.requestClose();
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));
  const std::string recorded = FileText(recording);
  ASSERT_LT(recorded.size(), longerRecording) << "the second game is the shorter";
  ASSERT_LT(FileText(trace).size(), longerTrace);
  EXPECT_EQ(recorded.find("\nclose\n") + 7, recorded.size()) << "bytes after the game's end:\n" << recorded;
  int status = 0;
  std::istringstream scripted(CommandOutput(std::string(KOROMU_BINARY) + " --script " + recording + " --data " +
                                                folder_.string() + " --seed 7 --progress 0,1 --joystick",
                                            &status));
  std::ifstream windowTrace(trace);
  ExpectSameTrace(TraceLines(scripted), TraceLines(windowTrace), "the second game's trace");
}

// Killed where it stands, the game leaves a recording of every key up to then, whole lines that a
// scripted run plays to the same place: each line is written as it comes, not when the file closes.
TEST_F(WindowRecordingXvfb, AGameKilledWhileItRecordsLeavesEveryLineUpToThen) {
  const std::string recording = (folder_ / "game.txt").string(), trace = (folder_ / "window.jsonl").string();
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--progress", "0,1", "--seed", "8", "--record", recording,
                                  "--trace", trace},
                                 {"SDL_AUDIODRIVER=dummy"}));
  // A new game, the intro skipped, and two moves once the pair falls.
  ASSERT_EQ(session_.press({"space", "space"}), 0);
  const auto falling = [&] { return FileText(trace).find("\"State\":2,") != std::string::npos; };
  for (int waited = 0; waited < 200 && !falling(); ++waited) ASSERT_EQ(session_.xdotool({"sleep", "0.05"}), 0);
  ASSERT_TRUE(falling()) << "no pair fell";
  ASSERT_EQ(session_.press({"Left", "Left"}), 0);
  // The two moves, and a tick line after them: the game went on playing once they were written.
  const auto written = [&] {
    const std::string text = FileText(recording);
    const size_t moves = text.rfind("\nkey 37\n");
    return Count(text, "\nkey 37\n") == 2 && text.find("\ntick", moves) != std::string::npos;
  };
  for (int waited = 0; waited < 200 && !written(); ++waited) ASSERT_EQ(session_.xdotool({"sleep", "0.05"}), 0);
  ASSERT_TRUE(written()) << FileText(recording);
  session_.sendSignal(SIGKILL);
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(128 + SIGKILL));
  const std::string recorded = FileText(recording);
  EXPECT_EQ(recorded.back(), '\n') << "a line cut off";
  int status = 0;
  const std::string scripted = CommandOutput(std::string(KOROMU_BINARY) + " --script " + recording + " --data " +
                                                 folder_.string() + " --seed 8 --progress 0,1 --joystick",
                                             &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(Count(scripted, "\"ev\":\"key 37\",\"State\":2,"), 2u) << "both moves reached the falling pair\n" << recorded;
}

TEST_F(WindowRecordingXvfb, AReplayOfAGameThatMetABrokenListNamesTheRecordingWhoseListItCarries) {
  // Recorded with a list of two stages, continuing from stage 5: the stage is past the list.
  const std::filesystem::path shortFolder = Elsewhere("short", kShortList);
  const std::string recording = (folder_ / "game.txt").string(), errors = (folder_ / "errors.txt").string();
  // Runs the program, presses the keys, and closes the message box that follows.
  const auto runIntoTheMessage = [&](const std::vector<std::string>& args, const std::vector<std::string>& keys) {
    return session_.startGame(args, {"SDL_AUDIODRIVER=dummy"}, errors) && (keys.empty() || session_.press(keys) == 0) &&
           session_.awaitOtherWindow(10s) && session_.press({"Return"}) == 0 &&
           session_.waitExit(5s) == std::optional<int>(1);
  };
  ASSERT_TRUE(runIntoTheMessage(
      {"--data", shortFolder.string(), "--progress", "5,1", "--seed", "2", "--record", recording}, {"Down", "space"}))
      << FileText(errors);
  const std::string recorded = FileText(errors);
  const std::string what = ": the saved stage 5 is past the list's 2 stages; \"ステージモード\" starts from the first";
  EXPECT_NE(recorded.find("stage list " + (shortFolder / "Dat" / "MofuStage.dat").string() + what), std::string::npos)
      << recorded;

  // Replayed where the folder's list is the shipped one, it meets the same error in the list it
  // carries, and says so.
  ASSERT_TRUE(runIntoTheMessage({"--data", folder_.string(), "--replay", recording}, {})) << FileText(errors);
  const std::string replayed = FileText(errors);
  EXPECT_NE(replayed.find("koromu: stage list carried in the recording " + recording + what), std::string::npos) << replayed;
  EXPECT_EQ(replayed.find("MofuStage.dat"), std::string::npos) << replayed;
}

}  // namespace
}  // namespace koromu
