#pragma once
// Turns a tune's note data into a Standard MIDI File: melody, bass, chords and GM drums.
#include <stdexcept>
#include <string>

#include "tools/music/song.h"

namespace koromu::music {

struct BadNoteData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double LengthSeconds(const Song& song);

// The file's bytes; throws BadNoteData for a malformed bar, chord or pattern.
std::string Arrange(const Song& song);

}  // namespace koromu::music
