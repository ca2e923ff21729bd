// Any bytes as a recording: either a start and events a replay can play, with a carried stage
// list that is the one its hash names and whole to its ending record, or a refusal that says
// which line is wrong.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/fatal_error.h"
#include "game/stage_list.h"
#include "recording/recording_reader.h"
#include "recording/sha256.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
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
  return 0;
}
