#pragma once
#include <string>

namespace koromu {

// Readies standard input, output and error before anything is read or written. A terminal's or a
// session's standard error is always somewhere. On Windows all three carry bytes as they are (no
// CR before LF, no stop at 0x1a), and a program started with no console and no standard handles
// (the window game from the Explorer) writes its messages to the parent's console when there is
// one, else to koromu.log in logFolder.
void PrepareStandardStreams(const std::string& logFolder);

// The descriptor standard output is written through: on Windows, for a program that was handed
// none but found its parent's console, one of its own on that console.
int StandardOutputDescriptor();

}  // namespace koromu
