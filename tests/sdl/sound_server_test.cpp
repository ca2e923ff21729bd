// The built program heard through a real sound server (PipeWire with WirePlumber and
// pipewire-pulse), with SDL's PulseAudio driver and with its PipeWire driver: the stream is
// named koromu, and when the server is ended mid-game and started again, the title's music is
// heard again within a few seconds, the program having said once that the sound was lost and
// once that it is back; a program started before the server is heard once the server is up,
// having said that there was no sound and then that it is back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl/child_process.h"
#include "tests/sdl/sound_server_session.h"
#include "tests/sdl/user_without_root.h"

namespace koromu {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Root mean square of the last quarter second recorded (16-bit stereo at 44100 Hz).
double RecentLevel(const fs::path& recording) {
  constexpr std::streamoff kQuarterSecond = 44100 / 4 * 4;
  std::ifstream in(recording, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size < kQuarterSecond) return 0;
  in.seekg(size / 4 * 4 - kQuarterSecond);
  std::vector<int16_t> samples(kQuarterSecond / 2);
  in.read(reinterpret_cast<char*>(samples.data()), kQuarterSecond);
  double squares = 0;
  for (const int16_t s : samples) squares += static_cast<double>(s) * s;
  return std::sqrt(squares / static_cast<double>(samples.size()));
}

// Waits until `done` holds; false when it does not within the timeout.
bool AwaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  for (const auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

std::string Text(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The title music is far above this; silence and a server's hiss are far below.
constexpr double kAudible = 300;

class SoundServer : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const std::string missing = SoundServerSession::MissingTools(); !missing.empty())
      GTEST_SKIP() << "not installed: " << missing;
    user_ = FindUserWithoutRoot();
    if (!user_) GTEST_SKIP() << "the sound server runs as a user without root, and there is no user nobody";
    session_.emplace(*user_);
    ASSERT_EQ(session_->startBus(), "") << "the session bus did not start";
  }

  void TearDown() override {
    Stop(game_);
    session_.reset();
  }

  // The program at its title, which plays music, with the video it needs no screen for, on this
  // audio driver ("": SDL's own choice).
  void startGame(const std::string& driver) {
    const fs::path data = session_->home() / "data";
    fs::create_directories(data);
    fs::copy(KOROMU_SOURCE_DIR "/Dat", data / "Dat", fs::copy_options::recursive);
    ASSERT_TRUE(user_->ownAll(data));
    errors_ = session_->home() / "errors.txt";
    std::vector<std::string> environment{"SDL_VIDEODRIVER=offscreen"};
    if (!driver.empty()) environment.push_back("SDL_AUDIODRIVER=" + driver);
    game_ = Spawn(session_->asUser({KOROMU_BINARY, "--data", data.string(), "--seed", "1"}, environment), {},
                  errors_.string());
  }

  bool said(const std::string& line, std::chrono::milliseconds timeout) const {
    return AwaitUntil([&] { return Text(errors_).find(line) != std::string::npos; }, timeout);
  }

  void expectTheStreamNamedKoromu(const char* when) const {
    const std::string streams = session_->sinkInputs();
    EXPECT_NE(streams.find("application.name = \"koromu\""), std::string::npos) << when << ":\n" << streams;
    EXPECT_NE(streams.find("media.name = \"koromu\""), std::string::npos) << when << ":\n" << streams;
  }

  // The game started with no server, then the server: the music heard, and the start and the
  // sound coming each said once.
  void expectHeardOnceTheServerIsUp(const std::string& driver, const std::string& answering) {
    const std::string none = "koromu: no sound or music: ",
                      back = "koromu: sound is back (audio driver '" + answering + "')\n";
    ASSERT_NO_FATAL_FAILURE(startGame(driver));
    if (!said(none, 10s)) {
      if (driver.empty()) GTEST_SKIP() << "SDL found a sound card of its own: " << Text(errors_);
      FAIL() << "the program did not say there was no sound: " << Text(errors_);
    }
    ASSERT_EQ(session_->startServers(), "") << "the sound server did not start";
    const fs::path heard = session_->record("heard.raw");
    EXPECT_TRUE(said(back, 5s)) << "the program did not say the sound is there: " << Text(errors_);
    EXPECT_TRUE(AwaitUntil([&] { return RecentLevel(heard) > kAudible; }, 5s))
        << "the title's music was never heard; the program said: " << Text(errors_);
    expectTheStreamNamedKoromu("once the server was up");
    expectClosedByTermHavingSaid(none, back);
  }

  // Ended as a desktop ends it, it closes as it would have anyway, having said `first` once and
  // then `then` once.
  void expectClosedByTermHavingSaid(const std::string& first, const std::string& then) {
    kill(game_, SIGTERM);
    const std::optional<int> status = WaitExit(game_, 5s);
    if (status) game_ = 0;
    EXPECT_EQ(status, std::optional<int>(0));
    const std::string errors = Text(errors_);
    EXPECT_EQ(Count(errors, first), 1u) << errors;
    EXPECT_EQ(Count(errors, then), 1u) << errors;
    EXPECT_LT(errors.find(first), errors.find(then)) << errors;
  }

  std::optional<UserWithoutRoot> user_;
  std::optional<SoundServerSession> session_;
  pid_t game_ = 0;
  fs::path errors_;
};

TEST_P(SoundServer, TheMusicIsHeardAgainOnceTheServerIsBackAndEachIsSaidOnce) {
  const std::string driver = GetParam();
  const std::string lost = "koromu: sound lost: ", back = "koromu: sound is back (audio driver '" + driver + "')\n";
  ASSERT_EQ(session_->startServers(), "") << "the sound server did not start";
  const fs::path before = session_->record("before.raw");
  ASSERT_NO_FATAL_FAILURE(startGame(driver));
  ASSERT_TRUE(AwaitUntil([&] { return RecentLevel(before) > kAudible; }, 10s))
      << "the title's music was never heard; the program said: " << Text(errors_);
  expectTheStreamNamedKoromu("while it played");

  session_->stopServers();
  // PulseAudio's driver reports the device gone; PipeWire's stops asking for audio.
  ASSERT_TRUE(said(lost, 10s)) << "the program did not say the sound was lost: " << Text(errors_);
  ASSERT_EQ(session_->startServers(), "") << "the sound server did not start again";
  const fs::path after = session_->record("after.raw");
  EXPECT_TRUE(said(back, 5s)) << "the program did not say the sound is back: " << Text(errors_);
  EXPECT_TRUE(AwaitUntil([&] { return RecentLevel(after) > kAudible; }, 5s))
      << "the music was not heard again; the program said: " << Text(errors_);
  expectTheStreamNamedKoromu("after the server came back");
  expectClosedByTermHavingSaid(lost, back);
}

TEST_P(SoundServer, AGameStartedBeforeTheServerIsHeardOnceItIsUpSayingSoOnce) {
  ASSERT_NO_FATAL_FAILURE(expectHeardOnceTheServerIsUp(GetParam(), GetParam()));
}

// SDL, finding no server, falls back to ALSA, which opens nothing here; once the server is up,
// its PulseAudio driver is the one that answers.
using SoundServerBySdlsOwnChoice = SoundServer;
TEST_F(SoundServerBySdlsOwnChoice, AGameStartedBeforeTheServerIsHeardOnceItIsUpSayingSoOnce) {
  ASSERT_NO_FATAL_FAILURE(expectHeardOnceTheServerIsUp("", "pulseaudio"));
}

INSTANTIATE_TEST_SUITE_P(AudioDrivers, SoundServer, ::testing::Values("pulseaudio", "pipewire"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace koromu
