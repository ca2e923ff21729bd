/*
 * Builds a Recording from text one line at a time, then checks it as a whole. ReadRecording
 * numbers the lines and feeds them to RecordingReader, which sends '#' lines to the header code
 * and collects the other lines' events. finish() comes last, because a carried stage list can't be
 * judged until its last piece is in. Errors found in a line leave as BadScriptLine with its number
 * in front.
 */
#include "recording/recording_reader.h"

#include <sstream>

#include "game/fatal_error.h"
#include "game/stage_list.h"
#include "recording/base64.h"
#include "recording/sha256.h"
#include "toolkit/numbers.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

std::string Line(int number) { return "line " + std::to_string(number); }

// Reads line after line; the header's "# word value..." lines fill in the start, other comments
// are ignored like in any script.
class RecordingReader {
 public:
  void read(const std::string& text, int number) {
    try {
      const auto first = text.find_first_not_of(" \t");
      // Spaces and tabs may stand before the '#'. Such lines are read as header lines wherever
      // they come, which '# stage-list-edited' among the events relies on.
      if (first != std::string::npos && text[first] == '#') {
        headerLine(text.substr(first), number);
        return;
      }
      const ScriptEvent event = ParseScriptLine(text);
      // Lines without an event add nothing, so the positions that stageListEdits keeps count real
      // events alone.
      if (event.kind != ScriptEvent::Kind::None) recording_.events.push_back(event);
    } catch (const BadScriptLine& bad) {
      throw BadScriptLine(Line(number) + ": " + bad.what());
    }
  }

  Recording finish() {
    if (!recording_.hasSeed || !recording_.hasProgress)
      throw BadScriptLine("not a recording: the '# seed' or '# progress' line is missing");
    if (listLine_ != 0) checkStageList();
    // A returned member would be copied, so it is moved out; the reader's recording is spent
    // afterwards, and finish() is good for one call.
    return std::move(recording_);
  }

 private:
  void headerLine(const std::string& text, int number) {
    std::istringstream words(text);
    std::string hash, word;
    words >> hash >> word;
    if (word == "seed") {
      once(recording_.hasSeed, word);
      std::string value;
      words >> value;
      const auto seed = ParseUnsigned(value, UINT64_MAX);
      if (!seed) throw BadScriptLine("the seed must be an unsigned decimal number, not '" + Printable(value) + "'");
      recording_.start.seed = *seed;
    } else if (word == "progress") {
      once(recording_.hasProgress, word);
      std::string stage, zoom;
      words >> stage >> zoom;
      const auto c = ParseUnsigned(stage, 255);
      const auto z = ParseUnsigned(zoom, 2);
      if (!c || !z || *z == 0) throw BadScriptLine("the progress must be a stage 0..255 and a zoom 1 or 2");
      recording_.start.continueStage = static_cast<int>(*c);
      recording_.start.zoom = static_cast<int>(*z);
    } else if (word == "stages") {
      once(hasStages_, word);
      words >> recording_.start.stagesSha256;
      if (recording_.start.stagesSha256 == "unknown") recording_.start.stagesSha256.clear();
      listMayFollow_ = number;
    } else if (word == "stage-list") {
      stageListLine(words, number);
    } else if (word == "joystick") {
      recording_.start.joystick = true;
    } else if (word == "stage-list-edited") {
      // The count so far is the index of the next event: after five events 5 is kept, and the edit
      // falls before the sixth.
      recording_.stageListEdits.push_back(recording_.events.size());
    }
  }

  static void once(bool& seen, const std::string& word) {
    if (seen) throw BadScriptLine("a second '# " + word + "' line");
    seen = true;
  }

  // One piece of the stage list carried in the recording, in base64.
  void stageListLine(std::istringstream& words, int number) {
    if (listMayFollow_ != number - 1)
      throw BadScriptLine("a '# stage-list' line must come right after the '# stages' line or another '# stage-list' line");
    if (recording_.start.stagesSha256.empty())
      throw BadScriptLine("the stage list carried here has no SHA-256 to be checked against: '# stages' names none");
    std::string text, more;
    words >> text >> more;
    if (!more.empty()) throw BadScriptLine("a '# stage-list' line holds one word of base64");
    const auto bytes = Base64Decode(text);
    if (!bytes) throw BadScriptLine("the stage list carried here is not base64: '" + Printable(text) + "'");
    // The first piece creates the list even when its text is empty, so an empty list differs from
    // none carried.
    if (listLine_ == 0) {
      listLine_ = number;
      recording_.start.stageList.emplace();
    }
    if (recording_.start.stageList->size() + bytes->size() > kStageListLimit)  // no more than a folder's list may hold
      throw BadScriptLine("the stage list carried here is longer than 16 MiB");
    *recording_.start.stageList += *bytes;
    listMayFollow_ = number;
  }

  // The carried list must be the one the hash names, and readable to its end.
  void checkStageList() {
    const std::string& list = *recording_.start.stageList;
    // The hash is compared first, so a damaged list is reported as cut off or edited rather than
    // as whatever error parsing would hit.
    if (Sha256Hex(list) != recording_.start.stagesSha256)
      throw BadScriptLine(Line(listLine_) + ": the stage list carried from here does not match the SHA-256 of its '# stages' line: it was cut off or edited");
    try {
      // Run for the errors it throws; the recording keeps the list as bytes.
      ParseWholeStageList(list, "carried in the recording");
    } catch (const FatalError& broken) {
      throw BadScriptLine(Line(listLine_) + ": " + broken.what());
    }
  }

  Recording recording_;
  bool hasStages_ = false;
  int listMayFollow_ = -1;  // the line a '# stage-list' line may follow
  int listLine_ = 0;        // the first '# stage-list' line, 0 while none
};

}  // namespace

Recording ReadRecording(std::istream& in) {
  RecordingReader reader;
  std::string text;
  for (int number = 1;; ++number) {
    // Errors from ReadScriptLine get their number here. read() adds its own, so its call stays
    // outside the try, or the number would appear twice.
    try {
      if (!ReadScriptLine(in, text)) break;
    } catch (const BadScriptLine& bad) {
      throw BadScriptLine(Line(number) + ": " + bad.what());
    }
    if (in.eof()) break;  // no line break after it: cut off mid-line
    reader.read(text, number);
  }
  return reader.finish();
}

}  // namespace koromu
