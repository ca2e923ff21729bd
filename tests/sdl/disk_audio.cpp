/*
 * Sends SDL's sound to a raw file and turns what lands there into samples, length and loudness.
 * SetUp has to run before audio is opened, because SDL reads the driver's name at that point.
 * record runs a body and then reads the file, and Measure works on the samples.
 * PlayOnTheMixersDecoder plays a track through SDL_mixer, PlayThrough through SoundDevices'
 * command strings.
 */
#include "tests/sdl/disk_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/sdl/environment.h"

namespace koromu {

namespace fs = std::filesystem;

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void DiskAudioTest::SetUp() {
  dir_ = fs::temp_directory_path() / ("koromu_sound_" + std::to_string(::getpid()) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(dir_);
  for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
    const char* value = std::getenv(name);
    // No value means the variable was not set, so TearDown unsets it again instead of leaving it
    // empty.
    savedEnvironment_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  SetEnvironment("SDL_AUDIODRIVER", "disk");
  SetEnvironment("SDL_DISKAUDIOFILE", (dir_ / "out.raw").string());
}

void DiskAudioTest::TearDown() {
  for (const auto& [name, value] : savedEnvironment_) SetEnvironment(name, value);
  fs::remove_all(dir_);
}

std::string DiskAudioTest::write(const std::string& name, const std::string& bytes) const {
  const fs::path path = dir_ / name;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::vector<int16_t> DiskAudioTest::record(const std::function<void()>& body) const {
  // The file is read as soon as the body returns, so the body should close the audio itself.
  body();
  std::ifstream in(dir_ / "out.raw", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  // Low byte first: 0x34 0x12 becomes 0x1234. The uint8_t casts keep a low byte of 0x80 or more
  // from spreading its sign over the high one.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  return samples;
}

Heard Measure(const std::vector<int16_t>& samples, int framesPerSecond) {
  const auto audible = [](int16_t s) { return std::abs(static_cast<int>(s)) > 300; };
  const auto first = std::find_if(samples.begin(), samples.end(), audible);
  // Silence returns the defaults, and the division by count below never meets zero.
  if (first == samples.end()) return {};
  // base() points one past the last audible sample, which makes first to last a half-open range.
  const auto last = std::find_if(samples.rbegin(), samples.rend(), audible).base();
  double squares = 0;
  for (auto s = first; s != last; ++s) squares += static_cast<double>(*s) * *s;
  const double count = static_cast<double>(last - first);
  // Halved for the two channels: 88200 samples at 44100 frames are one second. A steady 16384 is a
  // quarter of full power, about -6 dB.
  return {count / 2 / framesPerSecond, 10 * std::log10(squares / count / (32768.0 * 32768.0))};
}

std::string OpenCommand(const std::string& path) { return "open \"" + path + "\" type sequencer alias Midi"; }

void PlayOnTheMixersDecoder(const std::string& path, int framesPerSecond) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  Mix_SetSoundFonts("/usr/share/sounds/sf2/TimGM6mb.sf2");
  Mix_Init(MIX_INIT_MID);
  ASSERT_EQ(Mix_OpenAudioDevice(framesPerSecond, AUDIO_S16SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  // EXPECT, not ASSERT, so that a failed load still reaches the closing calls below.
  EXPECT_NE(music, nullptr) << path << ": " << Mix_GetError();
  if (music && Mix_PlayMusic(music, 0) == 0)
    while (Mix_PlayingMusic()) Wait(5);
  if (music) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void PlayThrough(SoundDevices& devices, const std::string& path) {
  ASSERT_EQ(devices.sendMciString(OpenCommand(path), nullptr, 0), 0);
  std::string reply;
  ASSERT_EQ(devices.sendMciString("play Midi from 0", &reply, 16), 0);
  do {
    Wait(5);
    ASSERT_EQ(devices.sendMciString("status Midi mode", &reply, 16), 0);
  } while (reply == "playing");
  // Sound that comes after the reported end is still recorded.
  Wait(300);
  ASSERT_EQ(devices.sendMciString("close Midi", nullptr, 0), 0);
}

}  // namespace koromu
