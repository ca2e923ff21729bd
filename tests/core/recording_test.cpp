// Recordings: what the recorder writes, and reading it back, also when it was cut off, and the
// stage list it carries, refused when it is not the one its hash names or not a whole list.
#include <gtest/gtest.h>

#include <sstream>

#include "recording/base64.h"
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
  // One million bytes make exactly 15625 blocks of 64, so the padding and the length go into a
  // block that holds no message byte, after the state has been carried through many blocks.
  EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Decoding gives nullopt for a refusal, so an empty result stays a valid answer. Each byte string
// has just one accepted spelling: "Zh==" differs from "Zg==" only in the low four bits of its
// second character (h is 33, binary 100001), and one byte uses just the top two of those six bits.
TEST(Base64, RoundTripsEveryByteAndRefusesWhatIsNotStrictBase64) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
  // Holds all 256 byte values, so zero bytes and bytes with the top bit set must survive the round
  // trip as well.
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  // The cuts cover every remainder of the length by three: 0, 3 and 255 need no padding, 1 and 256
  // end in "==", 2 and 254 end in "=".
  for (size_t cut : {0, 1, 2, 3, 254, 255, 256}) EXPECT_EQ(Base64Decode(Base64Encode(every.substr(0, cut))), every.substr(0, cut));
  // Wrong length, a character outside the alphabet, padding inside, bits the padding must leave clear.
  for (const char* bad : {"Zg=", "Zm9", "Zm9v\n", "Zm 9", "Zg==Zm9v", "Z===", "=Zm9", "Zh==", "Zm9=", "Zm-v"})
    EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
}

// A recording's header with the list carried in it, as the recorder writes it.
std::string HeaderCarrying(const std::string& list) {
  std::ostringstream out;
  Recorder(out).start({3, 0, 1, Sha256Hex(list), list, false});
  return out.str();
}

// Long enough for two lines of base64.
const std::string kList = "20,4,4,20,6,0,0\n11,3,4,10,6,2,1\n3,5,4,8,8,3,2\n30,4,4,20,6,0,0\n0,0,0,0,0,0,0\n";

TEST(RecordingStageList, IsCarriedByteForByteAndSkippedByAScriptedRun) {
  // The lists differ in what a text-minded reader might normalise: line breaks, a byte-order mark,
  // a missing last break, text after the ending record. The literal is split after \xBF because a
  // hex escape would otherwise swallow the digits "20" that follow.
  const std::vector<std::pair<const char*, std::string>> lists = {
      {"LF", kList},
      {"CR LF and a byte-order mark", "\xEF\xBB\xBF" "20,4,4,20,6,0,0\r\n0,0,0,0,0,0,0\r\n"},
      {"CR alone", "20,4,4,20,6,0,0\r0,0,0,0,0,0,0\r"},
      {"no final line break", "20,4,4,20,6,0,0\n0,0,0,0,0,0,0"},
      {"many lines of base64", std::string(300, '\n') + kList + "trailing words the game never reads"}};
  for (const auto& [name, list] : lists) {
    const std::string header = HeaderCarrying(list);
    std::istringstream in(header + "tick 3\n");
    const Recording read = ReadRecording(in);
    EXPECT_EQ(read.start.stageList, list) << name;
    EXPECT_EQ(read.start.stagesSha256, Sha256Hex(list)) << name;
    // A recording whose line breaks an editor turned into CR LF still carries the same list.
    std::string crlf;
    // Only the line breaks of the recording change here; those of the list are hidden inside its
    // base64, which is why the decoded list must still equal the original byte for byte.
    for (char c : header) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::istringstream crlfIn(crlf);
    EXPECT_EQ(ReadRecording(crlfIn).start.stageList, list) << name;
    // The list follows the hash that guards it; every line of it is a comment to a script.
    std::istringstream lines(header);
    std::vector<std::string> listLines;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("# stage-list ", 0) == 0) listLines.push_back(line);
      EXPECT_EQ(ParseScriptLine(line).kind, ScriptEvent::Kind::None) << line;
    }
    // Fatal, because listLines[0] is read right below.
    ASSERT_FALSE(listLines.empty()) << name;
    EXPECT_NE(header.find("# stages " + Sha256Hex(list) + "\n" + listLines[0]), std::string::npos) << header;
    // 13 is the length of "# stage-list " and 76 the most base64 a line may hold. kList has 76
    // bytes, which encode to 104 characters: one line of 76 and one of 28.
    for (const std::string& line : listLines) EXPECT_LE(line.size(), 13u + 76u) << name;
  }
}

TEST(RecordingStageList, ARecordingWithoutOneLeavesTheListToTheFolder) {
  std::istringstream in("# seed 1\n# progress 0 1\n# stages ab12\ntick\n");
  const Recording read = ReadRecording(in);
  // A missing list reads as nullopt, which is not the same as an empty list. The short hash passes
  // as it stands, since there is no list to check it against.
  EXPECT_EQ(read.start.stageList, std::nullopt);
  EXPECT_EQ(read.start.stagesSha256, "ab12");
}

// Replaces the first occurrence of `from` in `text`.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // This check does not stop the function: if the text is not found, replace() throws
  // std::out_of_range on npos, so no case can go on with an unedited recording.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(RecordingStageList, IsRefusedWithItsLineWhenCutOffEditedOrBroken) {
  const std::string good = HeaderCarrying(kList) + "tick\n";  // the list is on lines 5 and 6
  // The line without its line break; the case that leaves it out adds the "\n" itself, so no empty
  // line stays behind.
  const std::string firstListLine = good.substr(good.find("# stage-list"), good.find('\n', good.find("# stage-list")) - good.find("# stage-list"));
  // Both lists below are given their true hash by HeaderCarrying, so they pass the hash check and
  // are refused for their content.
  const std::string noEnd = "20,4,4,20,6,0,0\n";
  const std::string outside = "20,4,4,20,40,0,0\n0,0,0,0,0,0,0\n";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> message;
  };
  const std::vector<Case> cases = {
      {"cut off inside the list", good.substr(0, good.rfind("# stage-list") + 20), {"line 5:", "cut off or edited"}},
      {"cut off between two list lines", good.substr(0, good.rfind("# stage-list")), {"line 5:", "cut off or edited"}},
      {"a list line left out", Edited(good, firstListLine + "\n", ""), {"line 5:", "does not match the SHA-256"}},
      {"one value edited", std::string(good).replace(good.find("# stage-list ") + 13, 1, "N"), {"line 5:", "cut off or edited"}},
      {"hash edited", Edited(good, "# stages ", "# stages 0"), {"line 5:", "does not match"}},
      {"no ending record", HeaderCarrying(noEnd), {"line 5:", "ends after 1 records, before the record that ends the list"}},
      {"a value outside the limits", HeaderCarrying(outside), {"line 5:", "record 1 (line 1), field 5 FieldWidth: 40"}},
      {"not base64", Edited(good, "# stage-list ", "# stage-list !"), {"line 5:", "not base64"}},
      {"two words", Edited(good, "# stage-list ", "# stage-list AAAA "), {"line 5:", "one word"}},
      {"apart from the hash", Edited(good, "# stage-list", "# note\n# stage-list"), {"line 6:", "right after the '# stages' line"}},
      {"no hash to guard it", Edited(good, "# stages " + Sha256Hex(kList), "# stages unknown"), {"line 5:", "no SHA-256"}},
      {"a second hash", Edited(good, "# stage-list", "# stages ff\n# stage-list"), {"line 5:", "a second '# stages' line"}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      ReadRecording(in);
      // Reached only when nothing was thrown: a recording that reads without complaint fails the
      // case.
      ADD_FAILURE() << c.name << " was read";
    } catch (const BadScriptLine& bad) {
      for (const std::string& part : c.message)
        EXPECT_NE(std::string(bad.what()).find(part), std::string::npos) << c.name << ": " << bad.what();
    }
  }
}

JoyInfoEx Stick(int x, int y, int buttons) {
  JoyInfoEx info;
  info.dwXpos = x;
  info.dwYpos = y;
  info.dwButtons = buttons;
  return info;
}

// Ticks are held back and counted until another event has to be written, so the count always goes
// out ahead of the event that ended it. A count of one is written as a bare "tick".
TEST(Recorder, WritesTheHeaderThenFoldsTicksAroundKeysAndJoystickChanges) {
  std::ostringstream out;
  Recorder recorder(out);
  recorder.start({1234, 7, 2, "ab12", std::nullopt, true});
  recorder.tick();
  recorder.tick();
  recorder.key(32);
  // The first reading is written even with the stick at rest, as there is no earlier one to
  // compare it with.
  recorder.joystickRead(JOYERR_NOERROR, Stick(32768, 32768, 0));
  recorder.tick();
  recorder.joystickRead(JOYERR_NOERROR, Stick(32768, 32768, 0));  // unchanged: no line
  recorder.tick();
  // A failed read is written as "joyfail" without the position passed along with it.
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
  // The count is flushed at 33 ticks, 990 ms at 30 ms a tick. Of 70 ticks, 66 are written and 4
  // still wait, so a killed process loses less than a second of play.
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
  // The note gives no event and the unfinished "tic" is dropped without an error, which leaves
  // tick, key, joy and close.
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
                        Case{"# seed 1\n# progress 0 3\n", "progress"},
                        Case{"# seed 1\n# progress 0 0\n", "line 2: the progress must be a stage 0..255 and a zoom 1 or 2"}}) {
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
