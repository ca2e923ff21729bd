// Bad input costs neither memory nor the terminal: what a message quotes from a file is escaped,
// a line over 1 MiB is refused once a little more has been read, and a read that fails is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/command_line.h"
#include "game/fatal_error.h"
#include "game/stage_list.h"
#include "modes/script_reader.h"
#include "modes/scripted_run.h"
#include "recording/recorder.h"
#include "recording/recording_reader.h"
#include "recording/sha256.h"
#include "tests/core/script_helper.h"
#include "toolkit/printable.h"

namespace koromu::test {
namespace {

// Malformed bytes go first straight through Printable, then into the code that quotes them in its
// messages. Scripts run through RunScript, whose result holds a status, the trace lines and the
// error text; recordings go through Refusal, which turns the exception of ReadRecording into a
// string. Where a recording needs a valid header the real Recorder writes it, so the line added
// behind it is what gets refused. In these tests status 2 means the script could not be read on
// and 1 that the run itself failed. The tests share no state: one that needs a data folder makes
// its own.
TEST(Printable, EscapesControlsDelInvisibleCharactersAndWhatIsNotUtf8AndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string bytes, shown;
  };
  // Some literals are split, as in "\x9B" "31m", because a hex escape takes in every hex digit
  // that follows it. The string with a NUL inside gives its length, 7, or it would end at that
  // byte.
  const Case cases[] = {
      {"plain ASCII, blanks and backslashes", "tick 3 \\n", "tick 3 \\n"},
      {"Japanese", "ころむ、えいっ！", "ころむ、えいっ！"},
      {"four-byte UTF-8", "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},
      {"a terminal escape sequence", "\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {"tab, line breaks, NUL and DEL", std::string("a\tb\r\n\0\x7F", 7), "a\\x09b\\x0D\\x0A\\x00\\x7F"},
      {"C1 controls (CSI as U+009B)", "\xC2\x9B" "31m\xC2\x85", "\\xC2\\x9B31m\\xC2\\x85"},
      {"the first character after them", "\xC2\xA0", "\xC2\xA0"},
      {"bytes of no character", "\xFF\xFE\x80", "\\xFF\\xFE\\x80"},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
      {"a UTF-16 surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"a character cut short, then a valid one", "\xE3\x81" "a\xE3", "\\xE3\\x81a\\xE3"},
      // What would hide text or show it in another order than its bytes run.
      {"a byte-order mark", "\xEF\xBB\xBF# koromu", "\\xEF\\xBB\\xBF# koromu"},
      {"a right-to-left override and its end (U+202E, U+202C)", "evil\xE2\x80\xAEtxt.exe\xE2\x80\xAC",
       "evil\\xE2\\x80\\xAEtxt.exe\\xE2\\x80\\xAC"},
      {"the first and last embedding controls (U+202A, U+202D)", "\xE2\x80\xAA\xE2\x80\xAD", "\\xE2\\x80\\xAA\\xE2\\x80\\xAD"},
      {"the isolates (U+2066 to U+2069)", "\xE2\x81\xA6\xE2\x81\xA9", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},
      {"zero-width space and joiner, soft hyphen", "a\xE2\x80\x8B\xE2\x80\x8D\xC2\xAD", "a\\xE2\\x80\\x8B\\xE2\\x80\\x8D\\xC2\\xAD"},
      {"the line separator (U+2028)", "\xE2\x80\xA8", "\\xE2\\x80\\xA8"},
      {"a tag character (U+E0041)", "\xF3\xA0\x81\x81", "\\xF3\\xA0\\x81\\x81"},
      {"their neighbours, which show (U+2030, U+FEFE, U+FFFC)", "\xE2\x80\xB0\xEF\xBB\xBE\xEF\xBF\xBC",
       "\xE2\x80\xB0\xEF\xBB\xBE\xEF\xBF\xBC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printable(c.bytes), c.shown) << c.name;
    // This holds because an escape is itself plain ASCII and a backslash passes through unchanged,
    // so text escaped at two levels reads the same as text escaped once.
    EXPECT_EQ(Printable(c.shown), c.shown) << c.name << ": escaping twice changes nothing";
  }
}

// Lines of exactly `size` bytes before their line break.
std::string Comment(size_t size) { return "#" + std::string(size - 1, 'x'); }

TEST(LongLines, UpTo1MiBAScriptLineIsReadAndLongerItIsABadLine) {
  DataDir data;
  // The limit leaves out the line break, and a carriage return right before the line feed belongs
  // to the break. The third text has no break of its own; the one added below ends it.
  for (const std::string& fits : {Comment(kLongestScriptLine) + "\n", Comment(kLongestScriptLine) + "\r\n",
                                  "tick\n" + Comment(kLongestScriptLine)}) {
    const auto result = RunScript(fits + "\ntick\n", data, {"--seed", "1", "--progress", "0,1"});
    EXPECT_EQ(result.status, 0) << result.errors;
  }
  // Of two carriage returns only the last belongs to the break, so the other makes the line one
  // byte too long. The 50 MiB of NULs hold no break at all, so the refusal cannot wait for the end
  // of the line.
  for (const std::string& over : {Comment(kLongestScriptLine + 1) + "\n", Comment(kLongestScriptLine) + "\r\r\n",
                                  Comment(kLongestScriptLine + 1), std::string(50 << 20, '\0')}) {
    const auto result = RunScript("tick\n" + over + "\ntick\n", data, {"--seed", "1", "--progress", "0,1"});
    EXPECT_EQ(result.status, 2);
    // The two lines are the load and the first tick; the tick after the long line must not run.
    EXPECT_EQ(result.lines.size(), 2u) << "the lines before it run";
    EXPECT_NE(result.errors.find("script line 2: the line is longer than 1 MiB"), std::string::npos) << result.errors;
  }
}

std::string RecordingHeader(const std::string& list) {
  std::ostringstream out;
  // The hash is taken from the very list that is carried, so a reader comparing the two finds them
  // equal.
  Recorder(out).start({3, 0, 1, Sha256Hex(list), list, false});
  return out.str();
}

// The message ReadRecording refuses the text with, or "" when it reads it.
std::string Refusal(const std::string& text) {
  std::istringstream in(text);
  try {
    // Only BadScriptLine becomes a message. Another exception leaves this function and fails the
    // test, so it cannot pass for an orderly refusal.
    ReadRecording(in);
    return "";
  } catch (const BadScriptLine& bad) {
    return bad.what();
  }
}

TEST(LongLines, ARecordingWithALineOver1MiBOrACarriedListOver16MiBIsDamaged) {
  const std::string header = RecordingHeader("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  // A comment of exactly the limit is read here too, as in a script.
  EXPECT_EQ(Refusal(header + Comment(kLongestScriptLine) + "\ntick\n"), "");
  EXPECT_EQ(Refusal(header + "tick\n" + Comment(kLongestScriptLine + 1) + "\n"),
            "line 7: the line is longer than 1 MiB (1048576 bytes)");
  EXPECT_EQ(Refusal(std::string(20 << 20, '\0')), "line 1: the line is longer than 1 MiB (1048576 bytes)");
  // A list of 16 MiB is carried; a byte more, and the recording is refused.
  const std::string records = "20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n";
  // Line breaks in front fill the list up to exactly 16 MiB. Its lines stay short, so the limit
  // for one line cannot be what refuses it.
  const std::string most = std::string((size_t{16} << 20) - records.size(), '\n') + records;
  EXPECT_EQ(Refusal(RecordingHeader(most) + "tick\n"), "");
  EXPECT_NE(Refusal(RecordingHeader("\n" + most) + "tick\n").find("the stage list carried here is longer than 16 MiB"),
            std::string::npos);
}

// No byte a terminal would act on: nothing below a blank but the line breaks between messages.
void ExpectNoRawControls(const std::string& errors) {
  // The cast matters where char is signed: bytes from 0x80 up, such as those of Japanese text,
  // would be negative there and count as below 0x20.
  for (const char c : errors)
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) << "a raw control in " << errors;
}

TEST(QuotedBytes, MessagesShowWhatAScriptARecordingAndAStageListHoldEscaped) {
  DataDir data;
  // The third field of the first record holds an escape sequence. All three scripts run with this
  // list, but only the one that presses key 32 gets as far as reading it.
  data.writeStages("20,4,\x1B[2J,20,6,0,0\n0,0,0,0,0,0,0\n");
  struct Case {
    const char* script;
    int status;
    const char* message;
  };
  // The first two fail as script lines, with status 2. The third is a good script that fails on
  // the stage list, with status 1.
  for (const Case& c : {Case{"\x1B]0;owned\x07\n", 2, "script line 1: unknown event '\\x1B]0;owned\\x07'"},
                        Case{"tick \xC2\x9B" "2J\n", 2, "not '\\xC2\\x9B2J'"},
                        Case{"key 32\n", 1, "record 1 (line 1), field 3 LinkCount: '\\x1B[2J' is not a whole number"}}) {
    const auto result = RunScript(c.script, data, {"--seed", "1", "--progress", "0,1"});
    EXPECT_EQ(result.status, c.status) << c.script;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    ExpectNoRawControls(result.errors);
  }
  const std::string header = RecordingHeader("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  EXPECT_EQ(Refusal(header + "\x1B[31mboom\xFF\n"), "line 6: unknown event '\\x1B[31mboom\\xFF'");
  EXPECT_EQ(Refusal("# seed 1\x1B[A\n"), "line 1: the seed must be an unsigned decimal number, not '1\\x1B[A'");
  try {
    // The text holds one record where two are asked for, so the message must name record 2. The
    // path carries the escape sequence this time, since it is quoted as well.
    ParseStageRecords("20,4,4,20,6,0,0\n", "Dat\x1B[2J/MofuStage.dat", 2);
    ADD_FAILURE() << "a list of one record read as two";
  } catch (const FatalError& fatal) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the text.
    EXPECT_EQ(std::string(fatal.what()).rfind("stage list Dat\\x1B[2J/MofuStage.dat: record 2", 0), 0u) << fatal.what();
  }
}

// The mark some editors begin a file with is no event, and the message says it is there, since
// it shows nothing of itself.
TEST(QuotedBytes, AByteOrderMarkBeforeAScriptOrARecordingIsNamed) {
  DataDir data;
  // The recording reader gives this text as it is; a scripted run puts "koromu: script " before it
  // and a line break after it.
  const std::string named = "line 1: the line starts with a UTF-8 byte-order mark (bytes EF BB BF): save the file without it";
  // The mark is looked for before the line is taken for a comment or an event, and blanks in front
  // do not hide it. Otherwise the second script would fail on an event that looks like a comment.
  for (const char* script : {"\xEF\xBB\xBFtick\n", "\xEF\xBB\xBF# a comment\ntick\n", "  \xEF\xBB\xBF key 32\n"}) {
    const auto result = RunScript(script, data, {"--seed", "1", "--progress", "0,1"});
    EXPECT_EQ(result.status, 2) << script;
    EXPECT_EQ(result.errors, "koromu: script " + named + "\n") << script;
    EXPECT_EQ(result.lines.size(), 1u) << "only the load ran";
  }
  const std::string header = RecordingHeader("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  EXPECT_EQ(Refusal("\xEF\xBB\xBF" + header + "tick\n"), named);
  EXPECT_EQ(Refusal(header + "tick\n"), "") << "the same recording without the mark";
}

// Hands out `text`, then fails as a device that stops answering does.
class FailingInput : public std::streambuf {
 public:
  // The read pointers lead into text_ itself, which is initialised before this body runs. A copy
  // of the object would still read from the first one's text.
  explicit FailingInput(std::string text) : text_(std::move(text)) { setg(text_.data(), text_.data(), text_.data() + text_.size()); }

 protected:
  // Called once the text is used up. The istream catches the exception and sets badbit, and throws
  // it on only if its exception mask holds badbit.
  int_type underflow() override { throw std::bad_alloc(); }

 private:
  std::string text_;
};

TEST(ReadFailures, StopAScriptedRunWithAMessageInsteadOfPassingForItsEnd) {
  DataDir data;
  const CommandLine line = ParseCommandLine({"--script", "-", "--data", data.path().string(), "--progress", "0,1"});
  for (const bool throwing : {false, true}) {
    FailingInput failing("tick\ntick\n");
    std::istream in(&failing);
    // A stream that passes the failure on as it is, or one that only marks itself bad.
    if (throwing) in.exceptions(std::ios::badbit);
    std::ostringstream trace, errors;
    const int status = koromu::RunScript(line, "/nonexistent/", in, trace, errors);
    EXPECT_EQ(status, throwing ? 1 : 2) << errors.str();
    EXPECT_EQ(errors.str(), throwing ? "koromu: std::bad_alloc\n" : "koromu: script line 3: the file could not be read from here on\n");
    const std::string traced = trace.str();
    // The lines read before the failure have run and stay in the trace in both cases.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), '\n'), 3) << "load and the two ticks";
  }
}

}  // namespace
}  // namespace koromu::test
