#pragma once
// Debian's Wine running the Windows build for a test: a Wine prefix to run it in, and the game's
// folder as the zip holds it, put where the test wants it.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdl/child_process.h"
#include "tests/sdl/file_text.h"
#include "tests/sdl/user_without_root.h"
#include "tests/sdl/xvfb_session.h"

namespace koromu {

// The path as a Windows program under Wine sees it: drive Z: is the Linux root.
std::string WindowsPath(const std::filesystem::path& path);

// A Wine prefix of a test's own and the user whose programs run in it. Wine keeps one desktop,
// and so one window with the keyboard's focus, per prefix, so that every test of a window needs
// its own: a copy of the tests' shared prefix, which the windows_wine_prefix fixture booted, its
// files linked, as Wine only reads them, its registry copied, its folders the user's. The
// prefix's programs are ended and its folder removed with it.
class WinePrefix {
 public:
  // Nothing as the user: the tests' own.
  WinePrefix(const std::filesystem::path& folder, std::optional<UserWithoutRoot> user = std::nullopt);
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  bool ready() const { return ready_; }
  const std::filesystem::path& folder() const { return folder_; }
  // What the programs run with, on top of the tests' environment: the prefix, Wine quiet, the
  // Windows video driver, no sound device.
  std::vector<std::string> environment() const;
  // What runs a Windows program (or one of Wine's own, as `wineboot`) here: as the user, the
  // environment then args; the wrapper XvfbSession runs a game with.
  std::vector<std::string> command(const std::vector<std::string>& args) const;
  std::vector<std::string> wrapper() const { return command({"wine"}); }
  // Runs a Windows program here to its end, with extra NAME=VALUE entries.
  Finished run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const;
  // Runs one of Wine's own commands (wineboot, wineserver) here to its end.
  Finished runWine(const std::vector<std::string>& args) const;

  // The user's folders in the prefix: %APPDATA%, %LOCALAPPDATA%.
  std::filesystem::path roamingAppData() const;
  std::filesystem::path localAppData() const;

 private:
  std::filesystem::path folder_;
  std::optional<UserWithoutRoot> user_;
  std::string userName_;
  bool ready_ = false;
};

// A copy of the game's folder (koromu\ of the zip) at `where`, which must not exist yet; false
// when it could not be made.
bool UnpackGame(const std::filesystem::path& where);

// A test's scratch folder, removed last, with the game unpacked in it (under `place`, relative to
// the folder) and a Wine prefix of its own.
class WineTest : public ::testing::Test {
 protected:
  explicit WineTest(const std::filesystem::path& place = "koromu");
  void SetUp() override;
  // The user the game runs as: the tests' own.
  virtual std::optional<UserWithoutRoot> user() const { return std::nullopt; }

  // Where the progress would be kept beside the program.
  std::filesystem::path datFolder() const { return game_ / "Dat"; }

  struct Scratch {
    explicit Scratch(const std::filesystem::path& path);
    ~Scratch();
    std::filesystem::path path;
  };
  Scratch folder_;
  std::filesystem::path game_;
  std::optional<WinePrefix> prefix_;
};

// Wine's first start of a program in a prefix on a loaded machine takes its time.
inline constexpr std::chrono::seconds kWineStart{60};

// The window game under Wine with an X server of its own; its standard error goes to errorFile().
class WineWindow : public WineTest {
 protected:
  explicit WineWindow(const std::filesystem::path& place = "koromu")
      : WineTest(place), session_((game_ / "koromu.exe").string()) {}

  void SetUp() override {
    if (!XvfbSession::ToolsPresent()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    WineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(session_.startServer()) << "Xvfb did not start";
  }

  bool start(const std::vector<std::string>& args) {
    return session_.startGame(args, prefix_->environment(), errorFile(), prefix_->wrapper(), kWineStart);
  }

  // Waits until the file holds `bytes`, or the game has ended; what it holds at the end.
  std::string awaitBytes(const std::filesystem::path& file, const std::string& bytes) {
    session_.waitUntil([&] { return FileText(file) == bytes; }, std::chrono::seconds(10));
    return FileText(file);
  }

  std::filesystem::path progress() const { return datFolder() / "Mofu.dat"; }
  std::string errorFile() const { return (folder_.path / "errors.txt").string(); }
  std::string errors() const { return FileText(errorFile()); }

  XvfbSession session_;  // ends before the prefix does
};

// Waits until `holds`; whether it did within the timeout.
bool Await(const std::function<bool()>& holds, std::chrono::milliseconds timeout);

// The progress file's three bytes for a continue stage and zoom, with the check byte.
std::string Saved(unsigned char stage, char zoom);

}  // namespace koromu
