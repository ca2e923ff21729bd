/*
 * Builds a Recording from a stream, line by line: lines starting with '#' go to the header reader,
 * the others through ParseScriptLine into the event list. Errors from both pass through one
 * handler that adds the line number.
 */
#include "recording/recording_reader.h"

#include <sstream>

#include "toolkit/numbers.h"

namespace koromu {

namespace {

// The header's "# word value..." lines; other comments are ignored like in any script.
void ReadHeaderLine(const std::string& text, Recording& recording) {
  std::istringstream words(text);
  std::string hash, word;
  // The '#' must stand alone: "#seed 5" reads as the words "#seed" and "5" and is ignored as a
  // comment.
  words >> hash >> word;
  if (word == "seed") {
    std::string value;
    words >> value;
    const auto seed = ParseUnsigned(value, UINT64_MAX);
    if (!seed) throw BadScriptLine("the seed must be an unsigned decimal number, not '" + value + "'");
    recording.start.seed = *seed;
    recording.hasSeed = true;
  } else if (word == "progress") {
    std::string stage, zoom;
    words >> stage >> zoom;
    const auto c = ParseUnsigned(stage, 255);
    const auto z = ParseUnsigned(zoom, 2);
    // ParseUnsigned only caps the zoom at 2, so 0 has to be refused here.
    if (!c || !z || *z == 0) throw BadScriptLine("the progress must be a stage 0..255 and a zoom 1 or 2");
    recording.start.continueStage = static_cast<int>(*c);
    recording.start.zoom = static_cast<int>(*z);
    recording.hasProgress = true;
  } else if (word == "stages") {
    words >> recording.start.stagesSha256;
    if (recording.start.stagesSha256 == "unknown") recording.start.stagesSha256.clear();
  } else if (word == "joystick") {
    recording.start.joystick = true;
  }
}

}  // namespace

Recording ReadRecording(std::istream& in) {
  Recording recording;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    // getline sets eof only when it meets the end before a line break, so a complete last line is
    // still read.
    if (in.eof()) break;  // no line break after it: cut off mid-line
    try {
      const auto first = text.find_first_not_of(" \t");
      if (first != std::string::npos && text[first] == '#') {
        ReadHeaderLine(text.substr(first), recording);
        continue;
      }
      const ScriptEvent event = ParseScriptLine(text);
      if (event.kind != ScriptEvent::Kind::None) recording.events.push_back(event);
    } catch (const BadScriptLine& bad) {
      // The number counts comments and blank lines too, so it matches the line in the file.
      throw BadScriptLine("line " + std::to_string(number) + ": " + bad.what());
    }
  }
  // Checked after the loop because header lines may stand anywhere among the events.
  if (!recording.hasSeed || !recording.hasProgress)
    throw BadScriptLine("not a recording: the '# seed' or '# progress' line is missing");
  return recording;
}

}  // namespace koromu
