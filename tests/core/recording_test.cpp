// Recordings: what the recorder writes, and reading it back, also when it was cut off.
#include <gtest/gtest.h>

#include <sstream>

#include "recording/recorder.h"
#include "recording/recording_reader.h"
#include "recording/sha256.h"

namespace koromu {
namespace {

TEST(Sha256, MatchesThePublishedTestVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

JoyInfoEx Stick(int x, int y, int buttons) {
  JoyInfoEx info;
  info.dwXpos = x;
  info.dwYpos = y;
  info.dwButtons = buttons;
  return info;
}

TEST(Recorder, WritesTheHeaderThenFoldsTicksAroundKeysAndJoystickChanges) {
  std::ostringstream out;
  Recorder recorder(out);
  recorder.start({1234, 7, 2, "ab12", true});
  recorder.tick();
  recorder.tick();
  recorder.key(32);
  recorder.joystickRead(JOYERR_NOERROR, Stick(32768, 32768, 0));
  recorder.tick();
  recorder.joystickRead(JOYERR_NOERROR, Stick(32768, 32768, 0));  // unchanged: no line
  recorder.tick();
  recorder.joystickRead(JOYERR_UNPLUGGED, Stick(0, 0, 0));
  recorder.tick();
  recorder.close();
  EXPECT_EQ(out.str(),
            "# koromu recording\n# seed 1234\n# progress 7 2\n# stages ab12\n# joystick\n"
            "tick 2\nkey 32\njoy 32768 32768 0\ntick 2\njoyfail\ntick\nclose\n");
}

TEST(Recorder, ALongRunOfTicksIsWrittenAtLeastOnceASecond) {
  std::ostringstream out;
  Recorder recorder(out);
  for (int i = 0; i < 70; ++i) recorder.tick();
  EXPECT_EQ(out.str(), "tick 33\ntick 33\n");
}

TEST(RecordingReader, ReadsTheHeaderAndEventsAndDropsALineCutOffMidway) {
  std::istringstream in(
      "# koromu recording\n# seed 99\n# progress 3 1\n# stages ff\ntick 5\nkey 37\n# a note\njoy 1 2 3\nclose\ntic");
  const Recording r = ReadRecording(in);
  EXPECT_EQ(r.start.seed, 99u);
  EXPECT_EQ(r.start.continueStage, 3);
  EXPECT_EQ(r.start.zoom, 1);
  EXPECT_EQ(r.start.stagesSha256, "ff");
  EXPECT_FALSE(r.start.joystick);
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Tick);
  EXPECT_EQ(r.events[0].ticks, 5);
  EXPECT_EQ(r.events[1].key, 37);
  EXPECT_EQ(r.events[2].buttons, 3);
  EXPECT_EQ(r.events[3].kind, ScriptEvent::Kind::Close);
}

TEST(RecordingReader, RefusesWhatIsNotARecording) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"tick 5\n", "not a recording"},
                        Case{"# seed 1\n# progress 0 1\nkey 300\n", "line 3"},
                        Case{"# seed x\n", "seed"},
                        Case{"# seed 1\n# progress 0 3\n", "progress"}}) {
    std::istringstream in(c.text);
    try {
      ReadRecording(in);
      ADD_FAILURE() << c.text;
    } catch (const BadScriptLine& bad) {
      EXPECT_NE(std::string(bad.what()).find(c.message), std::string::npos) << bad.what();
    }
  }
}

}  // namespace
}  // namespace koromu
