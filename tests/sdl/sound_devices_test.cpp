// The real effect player and music device, heard through SDL's disk audio driver: what the
// mixer writes to the file is what a speaker would have played.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "formats/midi_writer.h"
#include "formats/wave_writer.h"
#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "sdl/sound_devices.h"
#include "tests/sdl/disk_audio.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;
constexpr int kWindowMs = 10;
const std::string kDat = std::string(KOROMU_SOURCE_DIR) + "/Dat/";

// Per 10 ms of output, whether it was audible.
std::vector<bool> LoudWindows(const std::vector<int16_t>& samples) {
  std::vector<bool> loud;
  const size_t window = kRate * kWindowMs / 1000 * 2;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    int peak = 0;
    for (size_t i = at; i < at + window; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    loud.push_back(peak > 300);
  }
  return loud;
}

// Fresh sound devices on the disk driver, heard per 10 ms of output.
class SoundTest : public DiskAudioTest {
 protected:
  // Runs the body with fresh devices and returns, per 10 ms of output, whether it was audible.
  std::vector<bool> hear(const std::function<void(SoundDevices&)>& body) const {
    return LoudWindows(record([&] {
      SoundDevices devices;
      EXPECT_TRUE(devices.audioOpen());
      body(devices);
    }));
  }
};

// Milliseconds from the first audible window to the end of the last; 0 when all is silent.
int AudibleSpanMs(const std::vector<bool>& loud) {
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(loud.size()); ++i)
    if (loud[i]) {
      if (first < 0) first = i;
      last = i;
    }
  return first < 0 ? 0 : (last - first + 1) * kWindowMs;
}

// Separate bursts of sound, each at least 50 ms of quiet apart.
int Bursts(const std::vector<bool>& loud) {
  int bursts = 0, quiet = 1000;
  for (bool l : loud) {
    if (l && quiet * kWindowMs >= 50) ++bursts;
    quiet = l ? 0 : quiet + 1;
  }
  return bursts;
}

std::string Tone(double seconds, double hz) {
  std::vector<int16_t> samples;
  for (int i = 0; i < static_cast<int>(seconds * 22050); ++i)
    samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * 3.14159265358979 * hz * i / 22050)));
  return wave::MonoPcm16(samples, 22050);
}

// One quarter note at 120 bpm, then a quarter of silence: a track half a second long.
// `notes` quarter-second piano notes a second apart; the track ends a quarter second after the
// last one has stopped.
std::string SeparateNotes(int notes) {
  midi::Track conductor, piano;
  conductor.tempo(500000);
  piano.program(0, 0);
  for (int n = 0; n < notes; ++n) piano.note(0, 960 * n, 240, 72, 110);
  for (midi::Track* t : {&conductor, &piano}) t->endAt(960 * notes - 480);
  return midi::File({conductor, piano}, 480);
}

std::string ShortTrack() { return SeparateNotes(1); }

// The game's own sound operations driving the real devices.
class DeviceToolkit : public HeadlessToolkit {
 public:
  DeviceToolkit(const std::string& folder, SoundDevices& devices) : HeadlessToolkit(Config{folder}), devices_(devices) {}
  void playSound(const std::string& path, uint32_t flags) override { devices_.playSound(path, flags); }
  int sendMciString(const std::string& command, std::string* reply, int length) override {
    return devices_.sendMciString(command, reply, length);
  }

 private:
  SoundDevices& devices_;
};

// Runs the music timer every 100 ms for the given time, as the window does.
void RunMusicTimer(Game& game, int ms) {
  for (int t = 0; t < ms; t += 100) {
    if (game.tk.musicTimerEnabled) game.TimBgm_Timer();
    Wait(100);
  }
}

TEST_F(SoundTest, EachCommittedEffectIsHeardForAboutItsLength) {
  const int lengthsMs[] = {60, 120, 140, 160, 1000};
  for (int n = 0; n < 5; ++n) {
    const std::vector<bool> loud = hear([&](SoundDevices& d) {
      d.playSound(kDat + "Mofu" + std::to_string(n) + ".wav", SND_FILENAME | SND_ASYNC);
      Wait(lengthsMs[n] + 250);
    });
    const int span = AudibleSpanMs(loud);
    EXPECT_GE(span, lengthsMs[n] / 2) << "effect " << n;
    EXPECT_LE(span, lengthsMs[n] + 40) << "effect " << n;
  }
}

TEST_F(SoundTest, ANewEffectCutsOffTheOneStillPlaying) {
  const std::string longTone = write("long.wav", Tone(1.0, 440));
  const std::string shortTone = write("short.wav", Tone(0.1, 880));
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    d.playSound(longTone, SND_FILENAME | SND_ASYNC);
    Wait(200);
    d.playSound(shortTone, SND_FILENAME | SND_ASYNC);
    Wait(1100);
  });
  // Uncut, the long tone alone would sound for a whole second.
  const int span = AudibleSpanMs(loud);
  EXPECT_GE(span, 220);
  EXPECT_LE(span, 500);
}

TEST_F(SoundTest, AMissingOrUnreadableFilePlaysTheDefaultSound) {
  const std::string garbage = write("garbage.wav", "this is not a wave file");
  for (const std::string& path : {(dir_ / "Dat/Mofu9.wav").string(), garbage}) {
    const std::vector<bool> loud = hear([&](SoundDevices& d) {
      d.playSound(path, SND_FILENAME | SND_ASYNC);
      Wait(400);
    });
    EXPECT_GE(AudibleSpanMs(loud), 100) << path;
    EXPECT_LE(AudibleSpanMs(loud), 300) << path;
  }
}

TEST_F(SoundTest, MusicOpensStoppedPlaysAndCloses) {
  std::string reply = "left over";
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    ASSERT_EQ(d.sendMciString(OpenCommand(kDat + "Mofu0.mid"), nullptr, 0), 0);
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "stopped");
    EXPECT_EQ(d.sendMciString("play Midi from 0", &reply, 16), 0);
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "playing");
    Wait(800);
    EXPECT_EQ(d.sendMciString("close Midi", nullptr, 0), 0);
    EXPECT_NE(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "");
    Wait(200);
  });
  EXPECT_GE(AudibleSpanMs(loud), 500);
  // Closing stops the track: the last 150 ms are silent.
  ASSERT_GT(loud.size(), 15u);
  for (size_t i = loud.size() - 15; i < loud.size(); ++i) EXPECT_FALSE(loud[i]) << "window " << i;
}

TEST_F(SoundTest, AFinishedTrackReportsStoppedAndPlaysAgain) {
  const std::string track = write("short.mid", ShortTrack());
  std::string reply;
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    ASSERT_EQ(d.sendMciString(OpenCommand(track), nullptr, 0), 0);
    d.sendMciString("play Midi from 0", &reply, 16);
    Wait(900);
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "stopped");
    d.sendMciString("play Midi from 0", &reply, 16);
    d.sendMciString("status Midi mode", &reply, 16);
    EXPECT_EQ(reply, "playing");
    Wait(900);
  });
  EXPECT_EQ(Bursts(loud), 2);
}

// A track is loaded once, but a file rewritten since is loaded again.
TEST_F(SoundTest, AReopenedTrackPlaysTheFileAsItIsNow) {
  const std::string track = write("track.mid", SeparateNotes(1));
  const auto playThrough = [&](SoundDevices& d, int ms) {
    ASSERT_EQ(d.sendMciString(OpenCommand(track), nullptr, 0), 0);
    std::string reply;
    ASSERT_EQ(d.sendMciString("play Midi from 0", &reply, 16), 0);
    Wait(ms);
    ASSERT_EQ(d.sendMciString("close Midi", nullptr, 0), 0);
  };
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    playThrough(d, 900);
    write("track.mid", SeparateNotes(3));
    playThrough(d, 2700);
    playThrough(d, 2700);  // unchanged: played again from its start
  });
  EXPECT_EQ(Bursts(loud), 1 + 3 + 3);
}

// Every track of the game sounds as the mixer's own decoder plays it with FluidSynth's defaults,
// reverb and chorus included, at the rate the music had before the synthesiser's settings were
// its own: as long to 10 ms and as loud to 1 dB. The disk driver writes as fast as the music is made.
TEST_F(SoundTest, EveryTrackSoundsAsTheMixersOwnDecoderPlaysIt) {
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  for (int n = 0; n < 8; ++n) {
    const std::string path = kDat + "Mofu" + std::to_string(n) + ".mid";
    const Heard before = Measure(record([&] { PlayOnTheMixersDecoder(path, kDecoderRate); }), kDecoderRate);
    const Heard now = Measure(record([&] {
      SoundDevices devices;
      PlayThrough(devices, path);
    }));
    EXPECT_GT(before.seconds, 5) << path;
    EXPECT_NEAR(now.seconds, before.seconds, 0.01) << path;
    EXPECT_NEAR(now.decibels, before.decibels, 1.0) << path;
    std::cout << path << ": " << now.seconds - before.seconds << " s longer, " << now.decibels - before.decibels << " dB louder\n";
  }
}

// Milliseconds of audible output.
int LoudMs(const std::vector<bool>& loud) { return static_cast<int>(std::count(loud.begin(), loud.end(), true)) * kWindowMs; }

// Whatever one track leaves in the synthesiser, a note still held or a channel turned down, is
// gone when the next one starts, and when the same one starts again after its end.
TEST_F(SoundTest, ATrackStartsFromTheSynthesisersDefaultsWhateverTheLastOneLeft) {
  midi::Track conductor, held, quiet;
  conductor.tempo(500000);
  conductor.endAt(3840);
  held.program(0, 19);  // an organ: it sounds for as long as the key is down
  held.note(0, 0, 3840, 60, 110);
  quiet.controller(0, 7, 0);  // the channel's volume
  quiet.note(0, 0, 240, 60, 110);
  const std::string silent = write("silent.mid", midi::File({conductor}, 480));
  const std::string oneNote = write("note.mid", SeparateNotes(1));
  const auto switchAfter = [&](const midi::Track& first, const std::string& next) {
    return hear([&](SoundDevices& d) {
      ASSERT_EQ(d.sendMciString(OpenCommand(write("first.mid", midi::File({conductor, first}, 480))), nullptr, 0), 0);
      std::string reply;
      ASSERT_EQ(d.sendMciString("play Midi from 0", &reply, 16), 0);
      Wait(300);
      ASSERT_EQ(d.sendMciString("close Midi", nullptr, 0), 0);
      ASSERT_EQ(d.sendMciString(OpenCommand(next), nullptr, 0), 0);
      ASSERT_EQ(d.sendMciString("play Midi from 0", &reply, 16), 0);
      Wait(700);
    });
  };
  // The organ stops with its track, although its key was never let go.
  EXPECT_LE(AudibleSpanMs(switchAfter(held, silent)), 400);
  // The next track's note sounds at the channel's default volume.
  EXPECT_EQ(Bursts(switchAfter(quiet, oneNote)), 1);

  // Tracks of 1.5 s that change their channel after their note: played again, the note must
  // sound as it did the first time, with the default piano at the default volume.
  constexpr int kTrackMs = 1500;
  midi::Track shortConductor;
  shortConductor.tempo(500000);
  shortConductor.endAt(1440);
  midi::Track turnedDown, woodblock;
  turnedDown.note(0, 0, 240, 60, 110);
  turnedDown.controller(0, 7, 0, 480);
  woodblock.note(0, 0, 960, 60, 110);  // a piano held this long sounds for a second, a woodblock hardly at all
  woodblock.program(0, 115, 1000);
  const auto playFromZero = [&](int times) -> std::function<void(SoundDevices&)> {
    return [&, times](SoundDevices& d) {
      ASSERT_EQ(d.sendMciString(OpenCommand((dir_ / "Dat/Mofu6.mid").string()), nullptr, 0), 0);
      std::string reply;
      for (int play = 0; play < times; ++play) {
        ASSERT_EQ(d.sendMciString("play Midi from 0", &reply, 16), 0);
        Wait(kTrackMs + 200);
      }
    };
  };
  const std::function<void(SoundDevices&)> musicTimerLoop = [&](SoundDevices& d) {
    DeviceToolkit tk(dir_.string() + "/", d);
    Game game(tk);
    game.AppDir = tk.programFolder();
    game.PlayBgm(6);
    RunMusicTimer(game, 2 * kTrackMs + 200);
    game.StopBgm();
  };
  for (const auto& [what, track] : {std::pair{"a channel turned down", turnedDown}, std::pair{"a program change", woodblock}}) {
    write("Dat/Mofu6.mid", midi::File({shortConductor, track}, 480));
    const int once = LoudMs(hear(playFromZero(1)));
    ASSERT_GT(once, 0) << what;
    for (const auto& [how, twice] : {std::pair{"play from 0", playFromZero(2)}, std::pair{"the music timer", musicTimerLoop}})
      EXPECT_GE(LoudMs(hear(twice)), once * 8 / 5) << what << ", restarted by " << how << " after " << once << " ms once";
  }
}

TEST_F(SoundTest, QuickChangesOfTrackPlayOnlyTheLast) {
  write("Dat/Mofu6.mid", ShortTrack());
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    DeviceToolkit tk(dir_.string() + "/", d);
    Game game(tk);
    game.AppDir = tk.programFolder();
    for (int16_t n : {1, 2, 3, 6}) game.PlayBgm(n);  // earlier tracks close while still loading
    RunMusicTimer(game, 400);
    game.StopBgm();
    Wait(300);
  });
  // Only the short track sounds: one burst that is over well before the end.
  EXPECT_EQ(Bursts(loud), 1);
  EXPECT_LE(AudibleSpanMs(loud), 450);
}

TEST_F(SoundTest, AFailedOpenLeavesEveryCommandFailingAndSilence) {
  const std::string missing = (dir_ / "Dat/Mofu5.mid").string();
  const std::string notMidi = write("bad.mid", "MThd but nothing after");
  for (const std::string& path : {missing, notMidi}) {
    const std::vector<bool> loud = hear([&](SoundDevices& d) {
      EXPECT_NE(d.sendMciString(OpenCommand(path), nullptr, 0), 0) << path;
      std::string reply = "stopped";
      EXPECT_NE(d.sendMciString("status Midi mode", &reply, 16), 0);
      EXPECT_NE(reply.substr(0, 7), "stopped");
      EXPECT_NE(d.sendMciString("play Midi from 0", &reply, 16), 0);
      EXPECT_NE(d.sendMciString("close Midi", nullptr, 0), 0);
      Wait(200);
    });
    EXPECT_EQ(AudibleSpanMs(loud), 0) << path;
  }
}

TEST_F(SoundTest, OnlyTheExactCommandStringsAreUnderstood) {
  hear([&](SoundDevices& d) {
    const std::string path = kDat + "Mofu1.mid";
    for (const std::string& wrong : {"open " + path + " type sequencer alias Midi",  // unquoted
                                     "open \"" + path + "\" type sequencer alias Other",
                                     std::string("open \"\" type sequencer alias Midi")})
      EXPECT_NE(d.sendMciString(wrong, nullptr, 0), 0) << wrong;
    ASSERT_EQ(d.sendMciString(OpenCommand(path), nullptr, 0), 0);
    EXPECT_NE(d.sendMciString(OpenCommand(path), nullptr, 0), 0) << "the alias is taken";
    std::string reply;
    for (const char* wrong : {"status Other mode", "status Midi", "play Midi", "play Midi from 10", "close Other"})
      EXPECT_NE(d.sendMciString(wrong, &reply, 16), 0) << wrong;
    EXPECT_EQ(d.sendMciString("close Midi", nullptr, 0), 0);
  });
}

TEST_F(SoundTest, TheReplyAndItsTerminatorMustFitTheBuffer) {
  struct Case {
    int length;
    int status;
    std::string reply;
  };
  hear([&](SoundDevices& d) {
    ASSERT_EQ(d.sendMciString(OpenCommand(kDat + "Mofu2.mid"), nullptr, 0), 0);
    for (const Case& c : {Case{16, 0, "stopped"}, Case{8, 0, "stopped"}, Case{7, 1, "stoppe"}, Case{1, 1, ""},
                          Case{0, 1, ""}}) {
      std::string reply = "old";
      EXPECT_EQ(d.sendMciString("status Midi mode", &reply, c.length) != 0, c.status != 0) << c.length;
      EXPECT_EQ(reply, c.reply) << c.length;
    }
  });
}

TEST_F(SoundTest, TheMusicTimerStartsATrackAndLoopsItWhenItEnds) {
  write("Dat/Mofu3.mid", ShortTrack());
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    DeviceToolkit tk(dir_.string() + "/", d);
    Game game(tk);
    game.AppDir = tk.programFolder();
    game.PlayBgm(3);
    RunMusicTimer(game, 2000);
    game.StopBgm();
    Wait(150);
  });
  // Half-second track, restarted within 100 ms of each end: three or four plays in two seconds.
  EXPECT_GE(Bursts(loud), 3);
  EXPECT_LE(Bursts(loud), 4);
}

TEST_F(SoundTest, EffectsSoundOverTheMusicWithoutStoppingIt) {
  std::string reply;
  hear([&](SoundDevices& d) {
    ASSERT_EQ(d.sendMciString(OpenCommand(kDat + "Mofu4.mid"), nullptr, 0), 0);
    d.sendMciString("play Midi from 0", &reply, 16);
    for (int n = 0; n < 5; ++n) {
      d.playSound(kDat + "Mofu" + std::to_string(n) + ".wav", SND_FILENAME | SND_ASYNC);
      Wait(50);
    }
    d.sendMciString("status Midi mode", &reply, 16);
    EXPECT_EQ(reply, "playing");
  });
}

TEST_F(SoundTest, AMissingTrackLeavesTheGameSilentUntilTheNextPlayBgm) {
  write("Dat/Mofu6.mid", ShortTrack());
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    DeviceToolkit tk(dir_.string() + "/", d);
    Game game(tk);
    game.AppDir = tk.programFolder();
    game.PlayBgm(5);  // not in the folder
    RunMusicTimer(game, 500);
    game.PlayBgm(6);
    RunMusicTimer(game, 300);
  });
  const auto firstLoud = std::find(loud.begin(), loud.end(), true);
  ASSERT_NE(firstLoud, loud.end());
  EXPECT_GE((firstLoud - loud.begin()) * kWindowMs, 400);
}

// No device at the start, as when the sound server is not up yet: said once, naming the driver,
// and the game's commands answer as they would with one while the music's clock stands still.
// Once a device can be opened the watch opens it, says so, and the track plays from its start.
TEST_F(SoundTest, WithoutADeviceAtTheStartTheMusicWaitsAndPlaysOnceOneIsThere) {
  const std::string track = write("notes.mid", SeparateNotes(3));  // notes at 0, 1 and 2 s; 2.5 s long
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  ::testing::internal::CaptureStderr();
  std::string reply;
  const std::vector<bool> loud = LoudWindows(record([&] {
    SoundDevices d;
    EXPECT_FALSE(d.audioOpen());
    d.playSound(kDat + "Mofu0.wav", SND_FILENAME | SND_ASYNC);
    ASSERT_EQ(d.sendMciString(OpenCommand(track), nullptr, 0), 0);
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "stopped");
    ASSERT_EQ(d.sendMciString("play Midi from 0", &reply, 16), 0);
    d.keepUp(1);
    Wait(2800);  // longer than the track
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "playing");
    d.keepUp(600);
    EXPECT_FALSE(d.audioOpen()) << "still no such driver";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    d.keepUp(1200);
    EXPECT_TRUE(d.audioOpen());
    Wait(2700);
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "stopped");
  }));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Bursts(loud), 3) << "the whole track";
  const size_t none = said.find("koromu: no sound or music: SDL audio driver 'no_such_driver' failed to start: "),
               back = said.find("koromu: sound is back (audio driver 'disk')\n");
  EXPECT_EQ(none, 0u) << said;
  EXPECT_NE(said.find("; playing on silently until a device is there\n", none), std::string::npos) << said;
  EXPECT_NE(back, std::string::npos) << said;
  EXPECT_EQ(said.find("koromu:", none + 1), back) << said;
  EXPECT_EQ(said.find("koromu:", back + 1), std::string::npos) << said;
}

// The device gone mid-track, as when its server restarts, and back a second later: the game's
// commands answer as if it played on and the music's clock stands still, so the track goes on
// where it stopped, on the device opened anew; effects play there again. Each is said once.
TEST_F(SoundTest, ALostDeviceIsOpenedAgainAndTheTrackGoesOnWhereItStopped) {
  const std::string track = write("notes.mid", SeparateNotes(3));  // notes at 0, 1 and 2 s; 2.5 s long
  const std::string heardFirst = (dir_ / "before.raw").string();
  setenv("SDL_DISKAUDIOFILE", heardFirst.c_str(), 1);
  ::testing::internal::CaptureStderr();
  std::string reply;
  // The device opened again writes the fixture's file: only what was heard after the reopen.
  const std::vector<bool> loud = hear([&](SoundDevices& d) {
    ASSERT_EQ(d.sendMciString(OpenCommand(track), nullptr, 0), 0);
    ASSERT_EQ(d.sendMciString("play Midi from 0", &reply, 16), 0);
    Wait(1800);
    d.deviceRemoved();
    d.keepUp(1);
    d.playSound(kDat + "Mofu0.wav", SND_FILENAME | SND_ASYNC);
    Wait(1000);
    // By the clock the track is over; it has played 1.8 s of it.
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "playing");
    setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    d.keepUp(2);
    Wait(1200);
    EXPECT_EQ(d.sendMciString("status Midi mode", &reply, 16), 0);
    EXPECT_EQ(reply, "stopped");
    d.playSound(kDat + "Mofu0.wav", SND_FILENAME | SND_ASYNC);
    Wait(400);
  });
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The third note, then the effect.
  EXPECT_EQ(Bursts(loud), 2);
  const std::string lost = "koromu: sound lost: the device was removed (audio driver 'disk'); playing on "
                           "silently until a device is back\n";
  const std::string back = "koromu: sound is back (audio driver 'disk')\n";
  const size_t lostAt = said.find(lost), backAt = said.find(back);
  EXPECT_NE(lostAt, std::string::npos) << said;
  EXPECT_NE(backAt, std::string::npos) << said;
  EXPECT_LT(lostAt, backAt) << said;
  EXPECT_EQ(said.find("koromu:", lostAt + 1), backAt) << said;
  EXPECT_EQ(said.find("koromu:", backAt + 1), std::string::npos) << said;

  // Ended while the device is gone, with nothing left to halt or close.
  hear([&](SoundDevices& d) {
    d.playSound(kDat + "Mofu0.wav", SND_FILENAME | SND_ASYNC);
    d.deviceRemoved();
    d.keepUp(1);
  });
}

}  // namespace
}  // namespace koromu
