// The player's own keys through the real window under Xvfb: a key given another meaning reaches
// the game as the key it stands for, a key given none reaches it not at all, and the window's
// own keys can move too. `--keys` lists what is in force, and its listing saved as the file
// changes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "modes/keys_file.h"
#include "modes/view_setting.h"
#include "tests/sdl/command_output.h"
#include "tests/sdl/file_text.h"
#include "tests/sdl/xvfb_fixture.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;

// The events of a trace that were keys, in order.
std::vector<std::string> KeyEvents(const std::string& trace) {
  static const std::regex kKey("\"ev\":\"(key [0-9]+)\"");
  std::vector<std::string> keys;
  for (std::sregex_iterator at(trace.begin(), trace.end(), kKey), end; at != end; ++at) keys.push_back((*at)[1]);
  return keys;
}

using KeysFileXvfb = XvfbFixture;

TEST_F(KeysFileXvfb, AKeyArrivesAsTheKeyItStandsForAndOneStandingForNoneNotAtAll) {
  std::ofstream(folder_ / "Dat" / kKeysFile) << "# one hand on the left\n"
                                                "A = Left\nD = Right\nW = Up\nLeft = none\n"
                                                "Keypad 2 = none\nG = F4\nF4 = none\n";
  const auto trace = folder_ / "trace.jsonl", errors = folder_ / "errors.txt";
  ASSERT_TRUE(session_.startGame({"--data", folder_.string(), "--seed", "3", "--progress", "0,1", "--trace", trace.string()},
                                 {"SDL_AUDIODRIVER=dummy"}, errors.string()));
  // KP_Down and KP_Up are keypad 2 and 8 with NumLock off; keypad 8 is not in the file.
  ASSERT_EQ(session_.press({"a", "Left", "d", "KP_Down", "KP_Up", "F4", "w", "n"}), 0);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(FileText(folder_ / "Dat" / kViewSettingFile), "") << "F4 stands for nothing";
  ASSERT_EQ(session_.press({"g"}), 0);
  std::this_thread::sleep_for(300ms);
  session_.requestClose();
  ASSERT_EQ(session_.waitExit(5s), std::optional<int>(0));

  EXPECT_EQ(KeyEvents(FileText(trace)), (std::vector<std::string>{"key 37", "key 39", "key 104", "key 38", "key 78"}));
  EXPECT_EQ(FileText(folder_ / "Dat" / kViewSettingFile), "symbols\n") << "G acts as F4, the window's own key";
  EXPECT_EQ(FileText(errors).find("keys file"), std::string::npos) << FileText(errors);
}

struct Listing {
  std::string out, err;
  int status = -1;
};

Listing ListKeys(const std::filesystem::path& data) {
  const std::string err = (data / "keys-err.txt").string();
  Listing listing;
  int status = 0;
  listing.out = CommandOutput("env -u DISPLAY " + std::string(KOROMU_BINARY) + " --keys --data " + data.string() + " 2>" + err, &status);
  listing.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  listing.err = FileText(err);
  return listing;
}

// SDL's own key names, in any case; the bad line is said and left out of the listing, which,
// saved as the file, lists the same again.
TEST(KeysListing, NamesTheFileAndItsLinesInForceAndReadsBackTheSame) {
  const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "koromu-keys-listing";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data / "Dat");
  const std::string path = std::filesystem::absolute(data / "Dat" / kKeysFile).lexically_normal().string();
  const Listing none = ListKeys(data);
  EXPECT_EQ(none.out, "# the keys of " + path + "\n") << "no file yet";
  EXPECT_EQ(none.err, "");
  EXPECT_EQ(none.status, 0);

  // The key SDL names "#" is spelt Hash, since the line would otherwise be a comment; a NUL byte
  // would end the name SDL is asked for.
  std::ofstream(path) << "q = left\nleft shift = Space\nkeypad 4 = none\n\n# mine\nTab = keypad 8\n"
                         "Jump = Up\nQ = Right\n= = f3\nhash = escape\n"
                      << std::string("W\0junk = Up\n", 12);
  const Listing first = ListKeys(data);
  EXPECT_EQ(first.out,
            "# the keys of " + path + "\nQ = Left\nLeft Shift = Space\nKeypad 4 = none\nTab = Keypad 8\n= = F3\nHash = Escape\n");
  EXPECT_EQ(first.err, "koromu: the keys file " + path + ", line 7 is skipped: no key is named 'Jump'\n"
                       "koromu: the keys file " + path + ", line 8 is skipped: 'Q' is given its meaning on line 1 already\n"
                       "koromu: the keys file " + path + ", line 11 is skipped: 'W\\x00junk = Up' holds a NUL byte\n");
  EXPECT_EQ(first.status, 0);

  std::ofstream(path, std::ios::trunc) << first.out;
  const Listing again = ListKeys(data);
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(again.err, "");
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace koromu
