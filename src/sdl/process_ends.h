#pragma once
// How the window game's process takes the ends that come from outside it: the terminal closed,
// the display gone, a signal while the game's fatal error is shown.

namespace koromu {

// Before the game plays: a hang-up becomes a close (sdl/hang_up.h), and a display that goes away
// while a request is being written fails the write instead of ending the program by SIGPIPE, so
// that Xlib ends it by exit, which saves first (sdl/save_at_exit.h).
void PrepareForEndsFromOutside();

// Once the game stopped on its fatal error, whose message box never runs the window loop: from
// then on SIGTERM, SIGINT and SIGHUP end the program at once, saving nothing, as closing the box
// does, and the box (SDL's child process) goes with the program.
void EndOnSignalsWhileTheMessageIsShown();

}  // namespace koromu
