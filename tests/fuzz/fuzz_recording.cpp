// Any bytes as a recording: either a start and events a replay can play, with a carried stage
// list that is the one its hash names and whole to its ending record, or a refusal that says
// which line is wrong. The same bytes as a stage list carried by a recording come back whole,
// or are refused at the first line of the list.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/fatal_error.h"
#include "game/stage_list.h"
#include "recording/recorder.h"
#include "recording/recording_reader.h"
#include "recording/sha256.h"

namespace {

void ReadAnyRecording(const std::string& text) {
  std::istringstream in(text);
  try {
    const koromu::Recording recording = koromu::ReadRecording(in);
    if (!recording.hasSeed || !recording.hasProgress) __builtin_trap();
    if (recording.start.zoom < 1 || recording.start.zoom > 2) __builtin_trap();
    if (recording.start.continueStage < 0 || recording.start.continueStage > 255) __builtin_trap();
    for (const koromu::ScriptEvent& event : recording.events) {
      if (event.kind == koromu::ScriptEvent::Kind::None) __builtin_trap();
      if (event.kind == koromu::ScriptEvent::Kind::Tick && event.ticks < 1) __builtin_trap();
      if (event.kind == koromu::ScriptEvent::Kind::Key && (event.key < 1 || event.key > 255)) __builtin_trap();
    }
    if (const auto& list = recording.start.stageList) {
      if (koromu::Sha256Hex(*list) != recording.start.stagesSha256) __builtin_trap();
      try {
        koromu::ParseWholeStageList(*list, "carried");
      } catch (const koromu::FatalError&) {
        __builtin_trap();
      }
    }
  } catch (const koromu::BadScriptLine& bad) {
    const std::string message = bad.what();
    if (message.rfind("line ", 0) != 0 && message.rfind("not a recording", 0) != 0) __builtin_trap();
  }
}

void CarryAsStageList(const std::string& list) {
  std::ostringstream header;
  koromu::Recorder(header).start({1, 0, 1, koromu::Sha256Hex(list), list, false});
  std::istringstream in(header.str() + "tick\n");
  try {
    if (koromu::ReadRecording(in).start.stageList != list) __builtin_trap();
  } catch (const koromu::BadScriptLine& bad) {
    if (std::string(bad.what()).rfind("line 5: stage list carried in the recording: ", 0) != 0) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadAnyRecording(bytes);
  CarryAsStageList(bytes);
  return 0;
}
