// On Windows the message box is the program's own window and Windows ends the program with it;
// a write to a pipe whose reader went away fails by itself, with no signal.
#include "sdl/process_ends.h"

#include "sdl/hang_up.h"

namespace koromu {

void PrepareForEndsFromOutside() { CatchHangUp(); }

void EndOnSignalsWhileTheMessageIsShown() {}

}  // namespace koromu
