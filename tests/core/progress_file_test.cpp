// The progress file: what start-up takes from it, what closing writes, and damaged or unwritable files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>

#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

// A game started in-process on the data folder, as the window would start it.
struct LoadedGame {
  // The game is loaded as soon as this object exists, so values a test wants to save must be set
  // afterwards. Nothing here calls Form_Unload: a test that wants the save calls it itself.
  explicit LoadedGame(const DataDir& data) : tk({data.path().string() + "/", 1, false}), game(tk) { game.Form_Load(); }
  // Declared before game, which is built on it and must find it constructed.
  HeadlessToolkit tk;
  Game game;
};

// What the game writes at close for these values.
std::string SavedBytes(int continueStage, int zoom) {
  // A folder of its own, so making these bytes never touches the folder of the calling test.
  DataDir data;
  LoadedGame run(data);
  // Set after the load, because Form_Load puts the start-up values into the same two fields.
  run.game.ContinueStage = static_cast<int16_t>(continueStage);
  run.game.Zoom = static_cast<int16_t>(zoom);
  run.game.Form_Unload();
  return data.read("Mofu.dat");
}

// Collects what goes to standard error while it lives.
class CapturedErrors {
 public:
  // Swaps only the stream buffer of std::cerr, so it sees what is written through that stream in
  // this process.
  CapturedErrors() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  // The old buffer must be back before text_ is destroyed, or std::cerr would write into a dead
  // one.
  ~CapturedErrors() { std::cerr.rdbuf(old_); }
  std::string str() const { return text_.str(); }

 private:
  // Must stay above old_: members are initialised in this order, and the initialiser of old_
  // already uses this stream's buffer.
  std::ostringstream text_;
  std::streambuf* old_;
};

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Folders are listed as well as files, so a leftover of either kind shows up in a comparison.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // directory_iterator promises no order, so the names are sorted before tests compare them with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ProgressFile, FirstStartUsesDefaultsAndCloseCreatesTheFile) {
  DataDir data;
  const auto first = RunScript("close\n", data, {"--seed", "1"});
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(first.lines[0]["ContinueStage"], 0);
  EXPECT_EQ(first.lines[0]["Zoom"], 1);
  ASSERT_FALSE(first.last()["out"].empty());
  EXPECT_EQ(first.last()["out"].back(), "exit");
  const std::string bytes = data.read("Mofu.dat");
  // One byte for the stage, one for the zoom and a check byte; a fresh game gives stage 0 and zoom
  // 1.
  ASSERT_EQ(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(FilesIn(data.dat()), (std::vector<std::string>{"Mofu.dat"})) << "nothing else is left in Dat";
}

TEST(ProgressFile, EveryStageAndZoomSurvivesARestart) {
  // One folder serves all 512 rounds, so each save has to replace the one before it; a save that
  // failed silently would show as the previous round's stage.
  DataDir data;
  for (int zoom : {1, 2})
    for (int stage = 0; stage <= 255; ++stage) {
      {
        // The inner block destroys the saving game before the next one loads, so the values can
        // pass between them only through the file.
        LoadedGame run(data);
        run.game.ContinueStage = static_cast<int16_t>(stage);
        run.game.Zoom = static_cast<int16_t>(zoom);
        run.game.Form_Unload();
      }
      LoadedGame next(data);
      ASSERT_EQ(next.game.ContinueStage, stage) << "zoom " << zoom;
      ASSERT_EQ(next.game.Zoom, zoom) << "stage " << stage;
    }
}

TEST(ProgressFile, ScriptedRunsSeeTheSavedValuesFromTheFirstTrace) {
  DataDir data;
  data.write("Mofu.dat", SavedBytes(7, 2));
  const auto result = RunScript("", data, {"--seed", "1"});
  EXPECT_EQ(result.lines[0]["ContinueStage"], 7);
  EXPECT_EQ(result.lines[0]["Zoom"], 2);
}

// Saved games of earlier versions must keep loading: the bytes of a few saves, fixed for good.
TEST(ProgressFile, SavesAreTheseBytesAndLoadBack) {
  struct Case {
    int stage, zoom;
    std::string bytes;
  };
  // The length 3 is given because the first save begins with a zero byte, at which a plain C
  // string would end and leave nothing.
  const Case cases[] = {{0, 1, {"\x00\x01\x5B", 3}},  {1, 2, {"\x01\x02\xF8", 3}},
                        {2, 1, {"\x02\x01\x95", 3}},  {50, 2, {"\x32\x02\x05", 3}},
                        {128, 1, {"\x80\x01\xDB", 3}}, {255, 2, {"\xFF\x02\xBE", 3}}};
  for (const Case& c : cases) {
    // Both directions are checked: writing gives exactly these bytes, and loading the bytes gives
    // the values. A change made to writer and reader alike would pass a round trip but not this
    // table.
    EXPECT_EQ(SavedBytes(c.stage, c.zoom), c.bytes) << "stage " << c.stage;
    DataDir data;
    data.write("Mofu.dat", c.bytes);
    LoadedGame loaded(data);
    EXPECT_EQ(loaded.game.ContinueStage, c.stage);
    EXPECT_EQ(loaded.game.Zoom, c.zoom);
  }
}

TEST(ProgressFile, StagesAboveTheByteAreSavedAs255) {
  // 300 is the case that tells a limit from a cut: keeping only the low byte would save 300 - 256
  // = 44. The low byte of 32767 is 255 anyway, so the next line alone would not show the
  // difference.
  EXPECT_EQ(SavedBytes(300, 1), SavedBytes(255, 1));
  EXPECT_EQ(SavedBytes(32767, 2), SavedBytes(255, 2));
}

TEST(ProgressFile, CheckByteCatchesEveryEditOfTheStageByteAlone) {
  // Distinct check bytes for distinct stages: no other stage value matches a kept check byte.
  std::set<unsigned char> checks;
  for (int stage = 0; stage <= 255; ++stage) {
    const std::string bytes = SavedBytes(stage, 1);
    ASSERT_EQ(bytes.size(), 3u);
    // The cast matters where char is signed: a stage of 200 would otherwise read as -56.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), stage);
    EXPECT_NE(static_cast<unsigned char>(bytes[2]), stage) << "the same value in both bytes must not pass";
    checks.insert(static_cast<unsigned char>(bytes[2]));
  }
  // 256 different check bytes for 256 stages mean that each check byte belongs to one stage only,
  // so changing the stage byte alone always leaves a pair that does not match.
  EXPECT_EQ(checks.size(), 256u);
}

struct DamageCase {
  std::string name;
  // A function and not a string, so that the game which makes the bytes runs inside the test and
  // not while the table is built. The lambdas capture nothing, which lets them convert to this
  // pointer type.
  std::string (*bytes)();  // the file's content
  int continueStage, zoom;  // what start-up takes from it
};

// GoogleTest finds this through the argument's namespace and shows the case's name in its messages
// in place of raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Works on its own copy of the bytes; the position must lie inside them, as operator[] does not
// check it.
std::string WithByte(std::string bytes, size_t at, unsigned char value) {
  bytes[at] = static_cast<char>(value);
  return bytes;
}

class DamagedProgressFile : public ::testing::TestWithParam<DamageCase> {};

// Stage and zoom are judged separately. A stage that does not match its check byte becomes 0 while
// a good zoom is kept: 5 edited to 40 with zoom 2 starts as 0 and 2. A zoom other than 1 or 2
// becomes 1 while the stage is kept: 6 with zoom 3 starts as 6 and 1.
TEST_P(DamagedProgressFile, StartsWithWhatIsStillTrustworthy) {
  DataDir data;
  data.write("Mofu.dat", GetParam().bytes());
  LoadedGame run(data);
  EXPECT_EQ(run.game.ContinueStage, GetParam().continueStage);
  EXPECT_EQ(run.game.Zoom, GetParam().zoom);
}

// A file shorter than three bytes gives both defaults: the two-byte case still holds zoom 2, yet
// zoom 1 is expected. Bytes after the third do not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProgressFile,
    ::testing::Values(
        DamageCase{"empty", [] { return std::string(); }, 0, 1},
        DamageCase{"one byte", [] { return SavedBytes(9, 2).substr(0, 1); }, 0, 1},
        DamageCase{"two bytes", [] { return SavedBytes(9, 2).substr(0, 2); }, 0, 1},
        DamageCase{"stage edited by hand", [] { return WithByte(SavedBytes(5, 2), 0, 40); }, 0, 2},
        DamageCase{"check byte edited", [] { return WithByte(SavedBytes(5, 1), 2, 5); }, 0, 1},
        DamageCase{"zoom 0", [] { return WithByte(SavedBytes(6, 2), 1, 0); }, 6, 1},
        DamageCase{"zoom 3", [] { return WithByte(SavedBytes(6, 2), 1, 3); }, 6, 1},
        DamageCase{"zoom 255", [] { return WithByte(SavedBytes(6, 2), 1, 255); }, 6, 1},
        DamageCase{"trailing bytes ignored", [] { return SavedBytes(12, 2) + "xyz"; }, 12, 2}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so "zoom 0" becomes
      // "zoom_0". Two cases must not end up with the same name.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(ProgressFile, AMissingDataFolderGivesTheDefaults) {
  DataDir data;
  // Removes Dat itself, not just the file in it, so the read fails one level higher up.
  std::filesystem::remove_all(data.dat());
  LoadedGame run(data);
  EXPECT_EQ(run.game.ContinueStage, 0);
  EXPECT_EQ(run.game.Zoom, 1);
}

TEST(ProgressFile, GivenProgressIsUsedAndTheFileIsLeftAlone) {
  DataDir data;
  // Stage 20 and zoom 1 both differ from the given 4,2, so taking either from the file, or writing
  // either to it, would be noticed.
  const std::string saved = SavedBytes(20, 1);
  data.write("Mofu.dat", saved);
  const auto result = RunScript("close\n", data, {"--seed", "1", "--progress", "4,2"});
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(result.lines[0]["ContinueStage"], 4);
  EXPECT_EQ(result.lines[0]["Zoom"], 2);
  EXPECT_EQ(data.read("Mofu.dat"), saved);

  // With no file to begin with, close must not create one either.
  DataDir empty;
  RunScript("close\n", empty, {"--seed", "1", "--progress", "4,2"});
  EXPECT_FALSE(std::filesystem::exists(empty.dat() / "Mofu.dat"));
}

// A scripted run writes at its close and nowhere else, however the progress changed before.
TEST(ProgressFile, NothingIsWrittenWhenTheScriptEndsWithoutClose) {
  DataDir data;
  data.writeStages("20,4,4,20,6,0,0\n0,0,0,0,0,0,0\n");
  // Key 113 is F2, which turns the zoom to 2, and 32 is Space, which starts stage 1. Both values
  // then differ from the defaults, so there is something that could have been saved.
  const auto run = RunScript("tick 2\nkey 113\nkey 32\ntick 60\n", data, {"--seed", "1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.last()["ContinueStage"], 1);
  EXPECT_EQ(run.last()["Zoom"], 2);
  EXPECT_FALSE(std::filesystem::exists(data.dat() / "Mofu.dat"));
}

TEST(ProgressFile, CloseWritesTheFileAndStopsTheMusic) {
  DataDir data;
  LoadedGame run(data);
  // Makes sure that the timer runs beforehand; otherwise finding it off after the close would
  // prove nothing.
  ASSERT_TRUE(run.tk.musicTimerEnabled) << "the title music is on";
  // Drops the output of start-up, so that the comparison below sees only what closing sends.
  run.tk.out.clear();
  run.game.Form_Unload();
  EXPECT_FALSE(run.tk.musicTimerEnabled);
  EXPECT_EQ(run.tk.out, (std::vector<std::string>{"stopbgm"}));
  EXPECT_TRUE(std::filesystem::exists(data.dat() / "Mofu.dat"));
}

// A file the game cannot read may hold a stage it has no way to see: it is named with the
// reason, the game plays on from the defaults, and nothing is written over it.
TEST(ProgressFile, AFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
  DataDir data;
  // A folder under the file's name exists but fails to read with EISDIR, even for root, whom
  // permission bits would not stop.
  std::filesystem::create_directory(data.dat() / "Mofu.dat");
  CapturedErrors errors;
  const auto result = RunScript("key 113\nclose\n", data, {"--seed", "1"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.lines[0]["ContinueStage"], 0);
  EXPECT_EQ(result.lines[0]["Zoom"], 1);
  EXPECT_EQ(result.lines[1]["Zoom"], 2) << "the game plays on";
  ASSERT_FALSE(result.last()["out"].empty());
  EXPECT_EQ(result.last()["out"].back(), "exit");
  const std::string path = (data.dat() / "Mofu.dat").string();
  EXPECT_NE(errors.str().find("cannot read the progress file " + path + ": " + std::strerror(EISDIR)), std::string::npos)
      << errors.str();
  EXPECT_EQ(errors.str().find("cannot save"), std::string::npos) << "a write was tried: " << errors.str();
  EXPECT_TRUE(std::filesystem::is_directory(data.dat() / "Mofu.dat"));
  EXPECT_EQ(FilesIn(data.dat()), (std::vector<std::string>{"Mofu.dat"})) << "no half-written file is left";
}

// A disk that takes no more bytes: the file-size limit set to 0, its signal ignored.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Copies the old limits so that only the soft one changes. The hard limit stays as it was,
    // which lets an ordinary process raise the soft one again.
    rlimit none = old_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    // By default SIGXFSZ ends the process at a write past the limit; ignored, it lets the write
    // fail with EFBIG, which the game can report.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FullDisk() {
    // The limit goes back first, so no write can raise the signal once its old handling returns.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(ProgressFile, AFailedWriteIsReportedAndTheOldFileKeptWhole) {
  DataDir data;
  // Has to be made before the limit applies, since it writes a file of its own.
  const std::string old = SavedBytes(3, 2);
  data.write("Mofu.dat", old);
  LoadedGame run(data);
  run.game.ContinueStage = 9;
  CapturedErrors errors;
  {
    // The limit holds for the whole process, including test output sent to a file, so it ends with
    // this block before anything is checked or printed.
    FullDisk full;
    run.game.Form_Unload();
  }
  EXPECT_NE(errors.str().find((data.dat() / "Mofu.dat").string()), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find(std::strerror(EFBIG)), std::string::npos) << errors.str();
  // Truncating the old file and then writing into it would have lost these bytes before the write
  // failed.
  EXPECT_EQ(data.read("Mofu.dat"), old);
  EXPECT_EQ(FilesIn(data.dat()), (std::vector<std::string>{"Mofu.dat"}));
}


// What the next start finds after a run that ends with the script's close.
struct CloseCase {
  std::string name;
  // -1 means that there is no file at all.
  int savedBefore;      // the continue stage in the file at start
  std::string script;   // ends with close
  // The rule behind the table: playing a stage saves that stage, its clear screen saves the next,
  // a lower stage never replaces a higher one, original mode changes nothing, and the ending goes
  // back to 0.
  int savedAfter;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ProgressAtClose : public ::testing::TestWithParam<CloseCase> {};

// Stages 1..6 of an empty well with nothing to clear but garbage: the first landing clears each.
constexpr const char* kQuickStages =
    "10,4,4,1,6,0,0\n10,4,4,1,6,0,0\n10,4,4,1,6,0,0\n10,4,4,1,6,0,0\n10,4,4,1,6,0,0\n"
    "10,4,4,1,6,0,0\n0,0,0,0,0,0,0\n";

TEST_P(ProgressAtClose, SavesTheStageReached) {
  const auto& c = GetParam();
  DataDir data;
  data.writeStages(kQuickStages);
  if (c.savedBefore >= 0) data.write("Mofu.dat", SavedBytes(c.savedBefore, 1));
  const auto run = RunScript(c.script, data, {"--seed", "3"});
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_FALSE(run.last()["out"].empty());
  // Shows that the script really closed the game, by the close command or by Esc on the title; a
  // run that merely ended would have saved nothing.
  ASSERT_EQ(run.last()["out"].back(), "exit");
  // An empty script on the same folder: its first trace line can know the stage only from the
  // file.
  const auto next = RunScript("", data, {"--seed", "3"});
  EXPECT_EQ(next.lines[0]["ContinueStage"], c.savedAfter);
}

// From the title through the clear screens of stages 1 to 4 into the intro of stage 5.
std::string ToStageFive() {
  // This Space starts stage 1 from the title's first line. In each round 100 ticks carry a stage
  // through its intro to its clear screen, and Space moves on, so four rounds end in the intro of
  // stage 5.
  std::string script = "key 32\n";
  for (int stage = 1; stage <= 4; ++stage) script += "tick 100\nkey 32\n";
  return script;
}

// Title keys: 40 Down, 32 Space; the continue line is the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressAtClose,
    ::testing::Values(CloseCase{"on the title without a file", -1, "close\n", 0},
                      CloseCase{"during stage 5 from a fresh start", -1, ToStageFive() + "tick 5\nclose\n", 5},
                      CloseCase{"on the clear screen of stage 5 from a fresh start", -1,
                                ToStageFive() + "tick 100\nclose\n", 6},
                      CloseCase{"during continued stage 5", 5, "key 40\nkey 32\ntick 5\nclose\n", 5},
                      CloseCase{"on the clear screen of stage 5", 5, "key 40\nkey 32\ntick 100\nclose\n", 6},
                      CloseCase{"during stage 2 after reaching 8", 8, "key 32\ntick 100\nkey 32\ntick 5\nclose\n", 8},
                      CloseCase{"after the ending", 6, "key 40\nkey 32\ntick 100\nkey 32\ntick 5\nclose\n", 0},
                      CloseCase{"after original mode", 4, "key 40\nkey 40\nkey 32\nkey 32\ntick 100\nclose\n", 4},
                      CloseCase{"by Esc on the title", 3, "key 27\n", 3}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(ProgressFile, ZoomChosenWithF2SurvivesARestart) {
  DataDir data;
  const auto first = RunScript("key 113\nclose\n", data, {"--seed", "1"});
  ASSERT_EQ(first.lines[1]["Zoom"], 2);
  EXPECT_EQ(RunScript("", data, {"--seed", "1"}).lines[0]["Zoom"], 2);
  // Starts with the saved zoom of 2, so F2 turns it back to 1; key 27 is Esc, which closes from
  // the title and saves as well.
  RunScript("key 113\nkey 27\n", data, {"--seed", "1"});
  EXPECT_EQ(RunScript("", data, {"--seed", "1"}).lines[0]["Zoom"], 1);
}

}  // namespace
}  // namespace koromu::test
