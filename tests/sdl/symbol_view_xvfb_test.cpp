// F4 in the real window under Xvfb: the symbol view at once on a screen that waits for a key,
// kept in its own file beside the progress and shown again at the next start; F4 never reaches
// the game, a replay never writes the file, and a failed write is said on standard error.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modes/view_setting.h"
#include "tests/sdl/file_text.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

class SymbolViewXvfb : public XvfbFixture {
 protected:
  bool start(std::vector<std::string> args, const std::string& errors = "") {
    args.insert(args.end(), {"--data", folder_.string()});
    return session_.startGame(args, {"SDL_AUDIODRIVER=dummy"}, errors);
  }
  // What the window shows once a key has had its effect.
  std::vector<unsigned long> shown() {
    std::this_thread::sleep_for(300ms);
    return session_.windowPixels();
  }
  void close() {
    session_.requestClose();
    ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));
  }
  std::filesystem::path setting() const { return folder_ / "Dat" / kViewSettingFile; }
};

TEST_F(SymbolViewXvfb, F4SwitchesAtOnceIsKeptForTheNextStartAndNeverReachesTheGame) {
  const auto recording = folder_ / "game.rec", trace = folder_ / "trace.jsonl";
  ASSERT_TRUE(start({"--seed", "1", "--progress", "0,1", "--record", recording.string(), "--trace", trace.string()}));
  const std::vector<unsigned long> plain = shown();
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(session_.press({"F4"}), 0);
  const std::vector<unsigned long> symbols = shown();
  EXPECT_NE(symbols, plain) << "the title shows no symbols";
  EXPECT_EQ(FileText(setting()), "symbols\n");
  ASSERT_EQ(session_.press({"F4"}), 0);
  EXPECT_EQ(shown(), plain);
  EXPECT_EQ(FileText(setting()), "plain\n");
  ASSERT_EQ(session_.press({"F4"}), 0);
  std::this_thread::sleep_for(1s);
  close();
  EXPECT_EQ(FileText(recording).find("key 115"), std::string::npos);
  EXPECT_EQ(FileText(trace).find("key 115"), std::string::npos);

  ASSERT_TRUE(start({"--seed", "1", "--progress", "0,1"}));
  EXPECT_EQ(shown(), symbols) << "the next start forgot the symbol view";
  close();

  // A replay shows the view the file holds and switches it, but keeps the file as it was.
  std::ofstream(setting(), std::ios::binary | std::ios::trunc) << "plain\n";
  ASSERT_TRUE(start({"--replay", recording.string()}));
  EXPECT_EQ(shown(), plain);
  ASSERT_EQ(session_.press({"F4"}), 0);
  EXPECT_EQ(shown(), symbols);
  EXPECT_TRUE(session_.waitExit(10s).has_value());
  EXPECT_EQ(FileText(setting()), "plain\n");
}

TEST_F(SymbolViewXvfb, ADamagedSettingIsThePlainViewAndAFailedWriteIsSaid) {
  std::filesystem::create_directories(setting() / "in-the-way");  // a folder where the file should be
  const auto errors = folder_ / "errors.txt";
  ASSERT_TRUE(start({"--seed", "1", "--progress", "0,1"}, errors.string()));
  const std::vector<unsigned long> plain = shown();
  ASSERT_EQ(session_.press({"F4"}), 0);
  EXPECT_NE(shown(), plain) << "F4 does not depend on the file";
  close();
  EXPECT_NE(FileText(errors).find("koromu: cannot save the view setting to " + setting().string() + ": "),
            std::string::npos)
      << FileText(errors);

  std::filesystem::remove_all(setting());
  std::ofstream(setting(), std::ios::binary) << "symbolz\n";
  ASSERT_TRUE(start({"--seed", "1", "--progress", "0,1"}));
  EXPECT_EQ(shown(), plain);
  close();
}

}  // namespace
}  // namespace koromu
