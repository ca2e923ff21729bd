// What the game's sound operations send to the effect player and the music device.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/game.h"
#include "headless/headless_toolkit.h"

namespace koromu {
namespace {

using Strings = std::vector<std::string>;

const std::string kFolder = "/home/player/my games/koromu/";  // spaces must survive the quoting

std::string Open(int n) {
  return "open \"" + kFolder + "Dat/Mofu" + std::to_string(n) + ".mid\" type sequencer alias Midi";
}

// A headless toolkit whose music device answers "status" from a list of replies and records
// what each command got as its buffer.
class ScriptedDeviceToolkit : public HeadlessToolkit {
 public:
  ScriptedDeviceToolkit() : HeadlessToolkit(Config{kFolder}) {}

  struct Answer {
    int status;
    std::string reply;
  };
  std::deque<Answer> statusAnswers;  // used up in order; "status" fails once they run out
  std::vector<std::string> effects;  // "PATH flags"
  std::vector<int> replyLengths;
  bool sawStaleReply = false;        // a command arrived with something already in its buffer

  void playSound(const std::string& path, uint32_t flags) override {
    effects.push_back(path + " " + std::to_string(flags));
  }
  int sendMciString(const std::string& command, std::string* reply, int length) override {
    HeadlessToolkit::sendMciString(command, nullptr, 0);  // keeps the command log
    if (reply && !reply->empty() && command.rfind("status", 0) == 0) sawStaleReply = true;
    if (reply) replyLengths.push_back(length);
    if (command != "status Midi mode" || statusAnswers.empty()) {
      if (reply) *reply = "garbage from last time";
      return command.rfind("status", 0) == 0 ? 1 : 0;
    }
    const Answer answer = statusAnswers.front();
    statusAnswers.pop_front();
    if (reply) *reply = answer.reply;
    return answer.status;
  }
};

class SoundCommands : public ::testing::Test {
 protected:
  void SetUp() override { game.AppDir = tk.programFolder(); }
  ScriptedDeviceToolkit tk;
  Game game{tk};
};

TEST_F(SoundCommands, EffectsArePlayedByFileNameAndAsynchronously) {
  for (int16_t n = 0; n <= 4; ++n) game.PlaySe(n);
  EXPECT_EQ(tk.effects, (Strings{kFolder + "Dat/Mofu0.wav 131073", kFolder + "Dat/Mofu1.wav 131073",
                                 kFolder + "Dat/Mofu2.wav 131073", kFolder + "Dat/Mofu3.wav 131073",
                                 kFolder + "Dat/Mofu4.wav 131073"}));
  EXPECT_EQ(tk.out, (Strings{"se 0", "se 1", "se 2", "se 3", "se 4"}));
  EXPECT_TRUE(tk.mciLog.empty()) << "effects never touch the music";
}

TEST_F(SoundCommands, PlayBgmOpensTheQuotedTrackAndArmsTheTimerWithoutPlaying) {
  game.PlayBgm(7);
  EXPECT_EQ(tk.mciLog, Strings{Open(7)});
  EXPECT_TRUE(tk.musicTimerEnabled);
  EXPECT_EQ(tk.out, Strings{"bgm 7"});
}

TEST_F(SoundCommands, PlayBgmClosesTheOpenTrackFirstEvenWhenItIsTheSame) {
  game.PlayBgm(2);
  game.PlayBgm(2);
  game.PlayBgm(5);
  EXPECT_EQ(tk.mciLog, (Strings{Open(2), "close Midi", Open(2), "close Midi", Open(5)}));
  EXPECT_EQ(tk.out, (Strings{"bgm 2", "bgm 2", "bgm 5"})) << "the close inside PlayBgm is no stopbgm";
}

TEST_F(SoundCommands, StopBgmClosesOnlyAnOpenTrack) {
  game.StopBgm();
  EXPECT_TRUE(tk.mciLog.empty());
  EXPECT_TRUE(tk.out.empty());

  game.PlayBgm(0);
  game.StopBgm();
  game.StopBgm();
  EXPECT_EQ(tk.mciLog, (Strings{Open(0), "close Midi"}));
  EXPECT_EQ(tk.out, (Strings{"bgm 0", "stopbgm"}));
  EXPECT_FALSE(tk.musicTimerEnabled);
}

TEST_F(SoundCommands, AFailedOpenStillArmsTheTimerSoTheNextStopCloses) {
  // The headless device fails every command; the game never looks.
  HeadlessToolkit silent(HeadlessToolkit::Config{kFolder});
  Game quiet(silent);
  quiet.AppDir = kFolder;
  quiet.PlayBgm(3);
  EXPECT_TRUE(silent.musicTimerEnabled);
  quiet.TimBgm_Timer();
  quiet.StopBgm();
  EXPECT_EQ(silent.mciLog, (Strings{Open(3), "status Midi mode", "close Midi"}));
}

TEST_F(SoundCommands, TheTimerPlaysOnlyWhenTheReplyBeginsWithStopped) {
  struct Case {
    int status;
    std::string reply;
    bool plays;
  };
  const Case cases[] = {
      {0, "stopped", true},   {0, "stoppedXYZ", true}, {0, "playing", false}, {0, "stoppe", false},
      {0, "Stopped", false},  {0, "", false},          {1, "", false},        {0, " stopped", false},
  };
  for (const Case& c : cases) {
    tk.mciLog.clear();
    tk.statusAnswers = {{c.status, c.reply}};
    game.TimBgm_Timer();
    const Strings expected =
        c.plays ? Strings{"status Midi mode", "play Midi from 0"} : Strings{"status Midi mode"};
    EXPECT_EQ(tk.mciLog, expected) << "reply '" << c.reply << "'";
  }
}

TEST_F(SoundCommands, EachTimerRunStartsWithAnEmptySixteenCharacterBuffer) {
  tk.statusAnswers = {{0, "stopped"}, {1, ""}, {0, "stopped"}};
  for (int run = 0; run < 4; ++run) game.TimBgm_Timer();
  EXPECT_FALSE(tk.sawStaleReply) << "a reply from an earlier run survived";
  for (int length : tk.replyLengths) EXPECT_EQ(length, 16);
  EXPECT_EQ(tk.replyLengths.size(), 6u);  // four status queries and two plays
}

TEST_F(SoundCommands, ATrackIsRestartedEachTimeItHasPlayedToItsEnd) {
  game.PlayBgm(1);
  // Freshly opened it is stopped; then it plays for three runs, ends, plays again.
  tk.statusAnswers = {{0, "stopped"}, {0, "playing"}, {0, "playing"}, {0, "playing"},
                      {0, "stopped"}, {0, "playing"}};
  for (int run = 0; run < 6; ++run) game.TimBgm_Timer();
  const std::string s = "status Midi mode", p = "play Midi from 0";
  EXPECT_EQ(tk.mciLog, (Strings{Open(1), s, p, s, s, s, s, p, s}));
}

}  // namespace
}  // namespace koromu
