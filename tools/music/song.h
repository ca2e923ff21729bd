#pragma once
// The game's tunes as note data: a few four-bar sections, each with chords and a melody, put
// together by a form string; bass, accompaniment and drums follow per-bar patterns.
#include <string>
#include <vector>

namespace koromu::music {

struct Section {
  // One chord per bar, space-separated; "C-G" splits a bar in halves. Qualities: "" major,
  // "m", "7", "m7", "maj7", "sus4", "dim".
  std::string chords;
  // Notes as "E5" (pitch and octave) or "r" (rest), with ":n" for n eighths (default 1);
  // "|" ends a bar, and every bar holds exactly eight eighths.
  std::string melody;
};

struct Song {
  std::string title;
  int bpm;
  std::string form;               // section letters in playing order, e.g. "AABA"
  std::vector<Section> sections;  // A, B, C ...
  int leadProgram, bassProgram, compProgram;  // General MIDI programs, 0-based
  // Eight eighths a bar. Bass: R root, 3 third, 5 fifth, 8 octave, - hold, . rest.
  std::string bass;
  // Accompaniment: X the whole chord, 1..4 one chord tone (root, third, fifth, top), - hold, . rest.
  std::string comp;
  // Sixteen sixteenths a bar, x a hit (o an open hi-hat on the hat line).
  std::string kick, snare, hat;
  int snareKey = 38;  // acoustic snare; 37 side stick for the quiet tunes
};

// Title theme, six stage tunes, ending theme: track n is Songs()[n].
const std::vector<Song>& Songs();

}  // namespace koromu::music
