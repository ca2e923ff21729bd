#pragma once
// Reads a recording back: its header and its events, up to the last whole line.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "recording/recorder.h"
#include "toolkit/headless/script_reader.h"

namespace koromu {

struct Recording {
  RecordingStart start;
  bool hasSeed = false, hasProgress = false;
  std::vector<ScriptEvent> events;  // comments and blank lines left out
};

// A last line without its line break was cut off when the recording stopped and is left out.
// Throws BadScriptLine naming the line number for a whole line that is not understood, and for
// a recording without its seed or progress line.
Recording ReadRecording(std::istream& in);

}  // namespace koromu
