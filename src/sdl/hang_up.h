#pragma once
// Closing the terminal the game was started from sends SIGHUP, which would end the program with
// nothing saved. SDL turns SIGTERM and SIGINT into a close; this does the same for SIGHUP.

namespace koromu {

// From now on a hang-up is kept for the window loop, unless hang-ups are ignored (nohup).
void CatchHangUp();

// Whether a hang-up came since the last call.
bool TakeHangUp();

}  // namespace koromu
