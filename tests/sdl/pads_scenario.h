#pragma once
// Pads that come and go while the real window game runs, in this process: SDL's virtual joysticks
// are plugged in and pulled out between the window's ticks. A pad plugged in late steers within a
// second, one pulled out mid-move leaves nothing held, a second one waits for the first to go,
// Start and Back act as F3 and Esc only while the window has the focus, and the window's
// recording of it all retraces as a scripted run with the joystick on. The Linux window plays it
// under Xvfb (tests/sdl/pads_window_xvfb_test.cpp), the Windows one under Wine
// (tests/windows/programs/pads_window_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>

namespace koromu {

// SDL's video, game controllers and fonts up, with no sound device; a reason to skip the test
// (another joystick is plugged in) or a failure.
::testing::AssertionResult StartSdlForPads(std::string& skip);
void StopSdlForPads();

// Plays the whole of it on the game with its data in folder/Dat, a copy of the shipped one.
void PlayPadsScenario(const std::filesystem::path& folder);

}  // namespace koromu
