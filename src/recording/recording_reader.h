#pragma once
// Reads a recording back: its header, the stage list it carries, and its events, up to the last
// whole line. A recording comes from anyone, so everything in it is checked before it plays.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "modes/script_reader.h"
#include "recording/recorder.h"

namespace koromu {

struct Recording {
  RecordingStart start;
  bool hasSeed = false, hasProgress = false;
  std::vector<ScriptEvent> events;  // comments and blank lines left out
  // Where the recorded game read a stage list edited since its start: the indices of the events
  // that came after it, in order.
  std::vector<size_t> stageListEdits;
};

// A last line without its line break was cut off when the recording stopped and is left out.
// Throws BadScriptLine naming the line number for a whole line that is not understood, for a
// carried stage list that does not match its SHA-256 or is broken (read to its ending record
// with the checks of the folder's list), and for a recording without its seed or progress line.
Recording ReadRecording(std::istream& in);

}  // namespace koromu
