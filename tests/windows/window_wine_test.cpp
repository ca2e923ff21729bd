// The Windows game's window under Wine's X11 driver in Xvfb, against the Linux window: the same
// pixels, with the shipped faces or those Windows has installed; the keys xdotool sends reaching
// the game; its ends (Esc on the title, the window's close, the session's end) saving the progress
// beside the program, or in %APPDATA% where that folder cannot be written, under a Japanese folder
// name too, and progress bytes that text-mode files would mangle kept whole.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/sdl/file_text.h"
#include "tests/sdl/xvfb_session.h"
#include "tests/windows/wine.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool AwaitSize(XvfbSession& session, int width, int height) {
  return session.waitUntil([&] {
    const WindowGeometry g = session.windowGeometry();
    return g.width == width && g.height == height;
  }, 10s);
}

// Two windows' pixels, told apart: how many differ and where the first does.
std::string Difference(const XvfbSession& linuxWindow, const XvfbSession& wine) {
  const WindowGeometry g = linuxWindow.windowGeometry();
  const std::vector<unsigned long> ours = linuxWindow.windowPixels(), theirs = wine.windowPixels();
  if (ours.size() != static_cast<size_t>(g.width) * g.height || theirs.size() != ours.size())
    return "sizes " + std::to_string(ours.size()) + " and " + std::to_string(theirs.size());
  size_t differ = 0, first = 0;
  for (size_t i = 0; i < ours.size(); ++i)
    if (ours[i] != theirs[i] && differ++ == 0) first = i;
  if (differ == 0) return "";
  return std::to_string(differ) + " pixels differ, the first at " + std::to_string(first % g.width) + "," +
         std::to_string(first / g.width);
}

void ExpectSamePicture(const XvfbSession& linuxWindow, XvfbSession& wine, const std::string& what) {
  std::string difference;
  // Both windows take a moment to show what they drew.
  wine.waitUntil([&] { return (difference = Difference(linuxWindow, wine)).empty(); }, 10s);
  EXPECT_EQ(difference, "") << what;
}

// The Linux window's title at zoom 1 in a session of its own, drawn with the shipped faces'
// originals; false when it did not start.
bool StartLinuxTitle(XvfbSession& linuxWindow, const fs::path& game) {
  return linuxWindow.startServer() &&
         linuxWindow.startGame({"--seed", "3", "--progress", "0,1", "--data", game.string()}, {"SDL_AUDIODRIVER=dummy"});
}

// At the usual 96 dots per inch and at 200 %, which the manifest's per-monitor awareness leaves
// to the game: a screen's scale changes neither the window's pixels nor its zoom.
struct ScreenScale {
  const char* name;
  int dotsPerInch;
  friend void PrintTo(const ScreenScale& scale, std::ostream* out) { *out << scale.name; }
};

class WineWindowTitle : public WineWindow, public ::testing::WithParamInterface<ScreenScale> {};

TEST_P(WineWindowTitle, IsTheLinuxWindowsPixelForPixelAtBothZoomsAndInFullscreen) {
  if (GetParam().dotsPerInch != 96) {
    const std::vector<std::string> display{"DISPLAY=" + session_.displayName()};
    ASSERT_EQ(prefix_->run({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                            std::to_string(GetParam().dotsPerInch), "/f"}, display).status, 0);
    prefix_->runWine({"wineserver", "-w"});  // Wine reads the scale as it starts
  }
  XvfbSession linuxWindow(KOROMU_BINARY);
  ASSERT_TRUE(StartLinuxTitle(linuxWindow, game_)) << "no Linux window";
  ASSERT_TRUE(start({"--seed", "3", "--progress", "0,1"})) << "no window under Wine: " << errors();

  const auto expectSamePicture = [&](const std::string& what) { ExpectSamePicture(linuxWindow, session_, what); };
  ASSERT_TRUE(AwaitSize(session_, 329, 369)) << Describe(session_.windowGeometry());
  expectSamePicture("zoom 1");
  for (XvfbSession* each : {&linuxWindow, &session_}) ASSERT_EQ(each->press({"F2"}), 0);
  ASSERT_TRUE(AwaitSize(linuxWindow, 644, 629) && AwaitSize(session_, 644, 629)) << Describe(session_.windowGeometry());
  expectSamePicture("zoom 2");
  for (XvfbSession* each : {&linuxWindow, &session_}) ASSERT_EQ(each->press({"F11"}), 0);
  ASSERT_TRUE(AwaitSize(linuxWindow, 1024, 768) && AwaitSize(session_, 1024, 768)) << Describe(session_.windowGeometry());
  expectSamePicture("fullscreen");

  session_.requestClose();
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  EXPECT_FALSE(fs::exists(progress())) << "given progress is never written";
}

INSTANTIATE_TEST_SUITE_P(Scales, WineWindowTitle,
                         ::testing::Values(ScreenScale{"At96Dpi", 96}, ScreenScale{"At200Percent", 192}),
                         [](const ::testing::TestParamInfo<ScreenScale>& info) { return std::string(info.param.name); });

// The game's own faces installed: "HG丸ｺﾞｼｯｸM-PRO" for the user alone, by its file's whole path, and
// "ＭＳ Ｐゴシック" for the machine, the third face of a collection in Windows' fonts folder, as
// msgothic.ttc holds it; here they are the shipped faces under those names, the shipped files
// themselves taken away.
TEST_F(WineWindow, FacesWindowsHasInstalledComeFirst) {
  const fs::path maru = folder_.path / "maru.ttf", collection = prefix_->folder() / "drive_c/windows/Fonts/koromu-faces.ttc";
  fs::copy_file(game_ / "fonts/MTLmr3m-subset.ttf", maru);
  const Finished made = RunToEnd({"/usr/bin/python3", "-c",
                                  "import sys\n"
                                  "from fontTools.ttLib import TTFont, TTCollection\n"
                                  "faces = TTCollection()\n"
                                  "faces.fonts = [TTFont(sys.argv[1]), TTFont(sys.argv[1]), TTFont(sys.argv[2])]\n"
                                  "faces.save(sys.argv[3])\n",
                                  maru.string(), (game_ / "fonts/koromu-panel-gothic.ttf").string(), collection.string()});
  ASSERT_EQ(made.status, 0) << made.err;
  fs::remove_all(game_ / "fonts");
  const std::vector<std::string> display{"DISPLAY=" + session_.displayName()};
  for (const auto& [root, name, file] : {std::tuple{"HKCU", "HG丸ｺﾞｼｯｸM-PRO (TrueType)", WindowsPath(maru)},
                                         std::tuple{"HKLM", "ＭＳ ゴシック & MS UI Gothic & ＭＳ Ｐゴシック (TrueType)",
                                                    std::string("koromu-faces.ttc")}})
    ASSERT_EQ(prefix_->run({"reg", "add", std::string(root) + "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                            "/v", name, "/t", "REG_SZ", "/d", file, "/f"}, display).status, 0) << name;

  XvfbSession linuxWindow(KOROMU_BINARY);
  ASSERT_TRUE(StartLinuxTitle(linuxWindow, game_)) << "no Linux window";
  ASSERT_TRUE(start({"--seed", "3", "--progress", "0,1"})) << "no window under Wine: " << errors();
  ExpectSamePicture(linuxWindow, session_, "the title");
  EXPECT_NE(errors().find("koromu: fonts: playfield HG丸ｺﾞｼｯｸM-PRO, panel ＭＳ Ｐゴシック\n"), std::string::npos) << errors();
}

TEST_F(WineWindow, KeysFromXdotoolReachTheGameAndItsRecording) {
  const fs::path recording = folder_.path / "game.rec";
  ASSERT_TRUE(start({"--seed", "5", "--progress", "0,1", "--record", WindowsPath(recording)})) << errors();
  // Down to the option menu's entry and into it, the cursor down twice, back to the title, and
  // Esc there ends the game.
  for (const char* key : {"Down", "space", "Down", "Down", "Escape", "Escape"}) {
    ASSERT_EQ(session_.press({key}), 0);
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  std::string keys;
  std::ifstream in(recording);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("key ", 0) == 0) keys += line.substr(4) + " ";
  EXPECT_EQ(keys, "40 32 40 40 27 27 ");
}

// Each end of the game saves beside the program, a continue stage of LF or SUB too, and the next
// start reads it back whole: it opens at the saved zoom, and its F2 is saved in turn.
struct Ending {
  const char* name;
  unsigned char stage;
  std::function<void(XvfbSession&)> end;
  friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class WineWindowEnds : public WineWindow, public ::testing::WithParamInterface<Ending> {};

TEST_P(WineWindowEnds, SaveBesideTheProgramWithStatus0AndTheNextStartReadsItBack) {
  const Ending& ending = GetParam();
  std::ofstream(progress(), std::ios::binary) << Saved(ending.stage, 1);
  ASSERT_TRUE(start({"--seed", "5"})) << errors();
  ASSERT_EQ(session_.press({"F2"}), 0);
  EXPECT_EQ(awaitBytes(progress(), Saved(ending.stage, 2)), Saved(ending.stage, 2)) << "F2 is saved at once";
  ending.end(session_);
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  EXPECT_EQ(FileText(progress()), Saved(ending.stage, 2));

  ASSERT_TRUE(start({"--seed", "5"})) << errors();
  EXPECT_TRUE(AwaitSize(session_, 644, 629)) << "not at the saved zoom: " << Describe(session_.windowGeometry());
  ASSERT_EQ(session_.press({"F2"}), 0);
  EXPECT_EQ(awaitBytes(progress(), Saved(ending.stage, 1)), Saved(ending.stage, 1));
  ending.end(session_);
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  EXPECT_EQ(FileText(progress()), Saved(ending.stage, 1));
  EXPECT_FALSE(fs::exists(progress().string() + ".new"));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WineWindowEnds,
    ::testing::Values(Ending{"EscOnTheTitleAtStageLF", 10, [](XvfbSession& s) { s.press({"Escape"}); }},
                      Ending{"TheWindowsCloseAtStageSUB", 26, [](XvfbSession& s) { s.requestClose(); }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// The game in C:\Users\山田\ゲーム\ as Wine shows such a folder.
class WineWindowJapaneseFolder : public WineWindow {
 protected:
  WineWindowJapaneseFolder() : WineWindow(fs::path("ユーザー") / "山田" / "ゲーム" / "koromu") {}
};

TEST_F(WineWindowJapaneseFolder, TheGameUnpackedThereSavesThere) {
  ASSERT_TRUE(start({"--seed", "5"})) << errors();
  ASSERT_EQ(session_.press({"F2"}), 0);
  EXPECT_EQ(awaitBytes(progress(), Saved(0, 2)), Saved(0, 2));
  ASSERT_EQ(session_.press({"F4"}), 0);
  EXPECT_EQ(awaitBytes(game_ / "Dat" / "MofuView.dat", "symbols\n"), "symbols\n");
  ASSERT_EQ(session_.press({"Escape"}), 0);
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  EXPECT_EQ(FileText(progress()), Saved(0, 2));
  EXPECT_EQ(errors().find("cannot"), std::string::npos) << errors();
}

// As root Wine writes anywhere: the game runs as a user without root.
class WineWindowWithoutRoot : public WineWindow {
 protected:
  void SetUp() override {
    if (!FindUserWithoutRoot()) GTEST_SKIP() << "no user without root";
    WineWindow::SetUp();
  }
  std::optional<UserWithoutRoot> user() const override { return FindUserWithoutRoot(); }
};

TEST_F(WineWindowWithoutRoot, AFolderThatCannotBeWrittenKeepsTheProgressInAppData) {
  fs::permissions(game_ / "Dat", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_TRUE(start({"--seed", "5"})) << errors();
  ASSERT_EQ(session_.press({"F2"}), 0);
  const fs::path kept = prefix_->roamingAppData() / "koromu" / "Mofu.dat";
  EXPECT_EQ(awaitBytes(kept, Saved(0, 2)), Saved(0, 2));
  session_.requestClose();
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  EXPECT_EQ(FileText(kept), Saved(0, 2));
  EXPECT_FALSE(fs::exists(progress()));
}

TEST_F(WineWindow, TheSessionsEndClosesTheGameAsItsCloseDoes) {
  const fs::path recording = folder_.path / "game.rec";
  ASSERT_TRUE(start({"--seed", "5", "--record", WindowsPath(recording)})) << errors();
  // On the title nothing has changed, so only a close writes the progress.
  ASSERT_TRUE(session_.waitUntil([&] { return FileText(recording).find("\ntick") != std::string::npos; }, 10s));
  EXPECT_EQ(prefix_->runWine({"wineboot", "--end-session"}).status, 0);
  EXPECT_EQ(session_.waitExit(20s), std::optional<int>(0)) << errors();
  EXPECT_EQ(FileText(progress()), Saved(0, 1));
  const std::string recorded = FileText(recording);
  EXPECT_EQ(recorded.substr(recorded.size() - 6), "close\n");
}

}  // namespace
}  // namespace koromu
