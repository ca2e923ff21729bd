/*
 * Expands a song's short text notation into the bytes of a MIDI file. Arrange first checks the
 * patterns and the playing time, then walks the form letter by letter, parses that section's
 * chords and melody, and adds four bars to the lead, bass, chord and drum tracks. One running
 * tick, barStart, keeps those tracks aligned. A fifth track carries title, tempo and metre. The
 * helpers throw BadNoteData on notation they reject, so a song with such a bar yields no bytes at
 * all.
 */
#include "tools/music/arrange.h"

#include <array>
#include <map>
#include <sstream>
#include <vector>

#include "formats/midi_writer.h"

namespace koromu::music {

namespace {

// Times are in ticks, 480 to a quarter: an eighth is 240, a sixteenth 120 and a bar 1920.
constexpr uint32_t kQuarter = 480;
constexpr uint32_t kEighth = kQuarter / 2;
constexpr uint32_t kSixteenth = kQuarter / 4;
constexpr uint32_t kBar = 4 * kQuarter;
// Channels count from 0; 9 is the General MIDI percussion channel, where the key picks a drum
// instead of a pitch.
constexpr int kLead = 0, kBass = 1, kComp = 2, kDrums = 9;

// ParseChord fills steps with three or four entries, the root's 0 first. BassKey and CompKeys
// index the second and third without a check.
struct Chord {
  int root;                // pitch class 0..11
  std::vector<int> steps;  // semitones above the root
};

// Pitch class of a note name's letter and accidental; pos moves past them.
int PitchClass(const std::string& text, size_t& pos) {
  static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  const auto letter = pos < text.size() ? letters.find(text[pos]) : letters.end();
  if (letter == letters.end()) throw BadNoteData("not a note name: '" + text + "'");
  int pc = letter->second;
  ++pos;
  if (pos < text.size() && text[pos] == '#') ++pc, ++pos;
  else if (pos < text.size() && text[pos] == 'b') --pc, ++pos;
  // Adding 12 first keeps Cb from going negative: -1 becomes 11, while B# goes from 12 to 0.
  return (pc + 12) % 12;
}

Chord ParseChord(const std::string& name) {
  static const std::map<std::string, std::vector<int>> qualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}}, {"dim", {0, 3, 6}}};
  size_t pos = 0;
  const int root = PitchClass(name, pos);
  // PitchClass has moved pos past the root, so F#m looks up "m" and a plain F the empty suffix, a
  // major triad.
  const auto quality = qualities.find(name.substr(pos));
  if (quality == qualities.end()) throw BadNoteData("unknown chord: '" + name + "'");
  return {root, quality->second};
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The chord sounding at each eighth of each bar of a section.
std::vector<std::array<Chord, 8>> ChordsPerEighth(const Section& section) {
  std::vector<std::array<Chord, 8>> bars;
  for (const std::string& bar : Words(section.chords)) {
    const std::vector<std::string> halves = Split(bar, '-');
    if (halves.empty() || halves.size() > 2) throw BadNoteData("bad chord bar: '" + bar + "'");
    std::array<Chord, 8> eighths;
    // A lone chord fills all eight eighths, since its last half is also its first; C-G gives C to
    // eighths 0..3 and G to 4..7.
    for (int i = 0; i < 8; ++i) eighths[i] = ParseChord(halves[i < 4 ? 0 : halves.size() - 1]);
    bars.push_back(eighths);
  }
  return bars;
}

// Arrange runs this on the five patterns before any bar is built; AddPatternBar and AddDrumBar
// rely on the lengths when they index chords and steps.
void CheckPattern(const std::string& pattern, size_t length, const std::string& allowed, const std::string& what) {
  if (pattern.size() != length || pattern.find_first_not_of(allowed) != std::string::npos)
    throw BadNoteData(what + " pattern must be " + std::to_string(length) + " of '" + allowed + "': '" + pattern + "'");
}

// One bar of the melody, starting at tick start.
void AddMelodyBar(midi::Track& track, const std::string& bar, uint32_t start) {
  uint32_t at = start;
  for (const std::string& word : Words(bar)) {
    const std::vector<std::string> parts = Split(word, ':');
    const uint32_t eighths = parts.size() > 1 ? static_cast<uint32_t>(std::stoi(parts[1])) : 1;
    if (parts[0] != "r") {
      size_t pos = 0;
      const int pc = PitchClass(parts[0], pos);
      // Exactly one digit must follow the pitch. The length test comes first, so a note without an
      // octave throws before the character past its end is looked at.
      if (pos + 1 != parts[0].size() || !isdigit(static_cast<unsigned char>(parts[0][pos])))
        throw BadNoteData("bad note: '" + word + "'");
      // Octave 4 starts at key 60, so E5 is 12 * 6 + 4 = 76. The note ends 10 ticks early, leaving
      // a gap before the next, and a note on the first beat is struck harder.
      const int key = 12 * (parts[0][pos] - '0' + 1) + pc;
      track.note(kLead, at, eighths * kEighth - 10, key, at == start ? 104 : 96);
    }
    at += eighths * kEighth;
  }
  if (at - start != kBar) throw BadNoteData("melody bar is not eight eighths: '" + bar + "'");
}

int BassKey(const Chord& chord, char symbol) {
  int root = 36 + chord.root;  // C2 .. G2, higher roots an octave down
  if (root > 43) root -= 12;
  switch (symbol) {
    case '3': return root + chord.steps[1];
    case '5': return root + chord.steps[2];
    case '8': return root + 12;
    default: return root;
  }
}

std::vector<int> CompKeys(const Chord& chord, char symbol) {
  int root = 60 + chord.root;  // voiced around middle C
  if (root > 66) root -= 12;
  std::vector<int> keys;
  for (int step : chord.steps) keys.push_back(root + step);
  if (symbol == 'X') return keys;
  // Tone 4 is the seventh if the chord has one, else the root an octave up. Am has root 69,
  // lowered to 57, and keys 57, 60, 64; its tone 4 is 69.
  const int top = chord.steps.size() > 3 ? keys[3] : root + 12;
  const int index = symbol - '1';
  return {index < 3 ? keys[index] : top};
}

// A pattern of eighths (note symbols, '-' hold, '.' rest) over one bar of chords.
template <typename KeysOf>
void AddPatternBar(midi::Track& track, int channel, const std::string& pattern, const std::array<Chord, 8>& chords,
                   uint32_t start, int velocity, KeysOf keysOf) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '-' || pattern[i] == '.') continue;
    // The holds after a symbol lengthen it: in R---5--- the R lasts 4 * 240 - 20 = 940 ticks. A
    // held note keeps the chord it was struck on, and a hold with no note before it in the bar
    // stays silent.
    size_t end = i + 1;
    while (end < pattern.size() && pattern[end] == '-') ++end;
    for (int key : keysOf(chords[i], pattern[i]))
      track.note(channel, start + static_cast<uint32_t>(i) * kEighth, static_cast<uint32_t>(end - i) * kEighth - 20, key,
                 velocity);
  }
}

void AddDrumBar(midi::Track& track, const Song& song, uint32_t start, bool sectionStart) {
  if (sectionStart) track.note(kDrums, start, kEighth, 49, 84);  // crash
  for (uint32_t step = 0; step < 16; ++step) {
    const uint32_t at = start + step * kSixteenth;
    if (song.kick[step] == 'x') track.note(kDrums, at, kSixteenth, 36, 100);
    if (song.snare[step] == 'x') track.note(kDrums, at, kSixteenth, song.snareKey, 88);
    if (song.hat[step] == 'x') track.note(kDrums, at, kSixteenth, 42, step % 4 == 0 ? 72 : 54);
    if (song.hat[step] == 'o') track.note(kDrums, at, kSixteenth, 46, 64);
  }
}

midi::Track Instrument(const std::string& name, int channel, int program, int volume, int pan) {
  midi::Track track;
  track.name(name);
  // The drums pass -1 and so send no program change.
  if (program >= 0) track.program(channel, program);
  track.controller(channel, 7, volume);
  track.controller(channel, 10, pan);
  track.controller(channel, 91, 40);  // a little reverb
  return track;
}

}  // namespace

double LengthSeconds(const Song& song) {
  return static_cast<double>(song.form.size()) * 4 * 4 * 60.0 / song.bpm;
}

std::string Arrange(const Song& song) {
  CheckPattern(song.bass, 8, "R358-.", "bass");
  CheckPattern(song.comp, 8, "X1234-.", "chord");
  CheckPattern(song.kick, 16, "x.", "kick");
  CheckPattern(song.snare, 16, "x.", "snare");
  CheckPattern(song.hat, 16, "xo.", "hat");
  const double seconds = LengthSeconds(song);
  // Must stay ahead of the tempo division below: with a non-empty form, a bpm of 0 gives an
  // infinite length and is refused here.
  if (seconds < 30 || seconds > 90) throw BadNoteData(song.title + " lasts " + std::to_string(seconds) + " s");

  midi::Track conductor;
  conductor.name(song.title);
  // Microseconds per quarter, rounded down: 132 bpm gives 454545.
  conductor.tempo(60000000u / static_cast<uint32_t>(song.bpm));
  conductor.timeSignature(4, 2);
  midi::Track lead = Instrument("Melody", kLead, song.leadProgram, 88, 64);
  midi::Track bass = Instrument("Bass", kBass, song.bassProgram, 84, 60);
  midi::Track comp = Instrument("Chords", kComp, song.compProgram, 60, 44);
  midi::Track drums = Instrument("Drums", kDrums, -1, 76, 64);

  uint32_t barStart = 0;
  for (char letter : song.form) {
    // A character below 'A' wraps to a huge index, so the single comparison below rejects it too.
    const size_t index = static_cast<size_t>(letter - 'A');
    if (index >= song.sections.size()) throw BadNoteData(song.title + ": no section " + letter);
    const Section& section = song.sections[index];
    const std::vector<std::array<Chord, 8>> chords = ChordsPerEighth(section);
    const std::vector<std::string> melody = Split(section.melody, '|');
    if (chords.size() != 4 || melody.size() != 4) throw BadNoteData(song.title + ": a section is four bars");
    for (size_t bar = 0; bar < 4; ++bar, barStart += kBar) {
      AddMelodyBar(lead, melody[bar], barStart);
      AddPatternBar(bass, kBass, song.bass, chords[bar], barStart, 92,
                    [](const Chord& c, char s) { return std::vector<int>{BassKey(c, s)}; });
      AddPatternBar(comp, kComp, song.comp, chords[bar], barStart, 62, CompKeys);
      AddDrumBar(drums, song, barStart, bar == 0);
    }
  }
  // The list holds copies of the tracks, so notes have to be added before this point.
  std::vector<midi::Track> tracks = {conductor, lead, bass, comp, drums};
  for (midi::Track& t : tracks) t.endAt(barStart);  // every track ends with the last bar, so loops are seamless
  return midi::File(tracks, kQuarter);
}

}  // namespace koromu::music
