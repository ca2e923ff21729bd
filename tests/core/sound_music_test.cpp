// The music generator's output read back: what a player hears is in these files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/music/arrange.h"
#include "formats/midi_reader.h"
#include "formats/midi_writer.h"

namespace koromu {
namespace {

// A file that can't be opened yields an empty string here, which midi::Read refuses like any other
// cut file.
std::string ReadCommitted(int n) {
  std::ifstream in(std::string(KOROMU_SOURCE_DIR) + "/Dat/Mofu" + std::to_string(n) + ".mid", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the order of summary.notes, so two results can be compared as melodies. Channels count
// from 0, which makes General MIDI percussion channel 9.
std::vector<int> Keys(const midi::Summary& summary, int channel) {
  std::vector<int> keys;
  for (const midi::Note& note : summary.notes)
    if (note.channel == channel) keys.push_back(note.key);
  return keys;
}

TEST(SoundMusic, EveryTrackIsAFormatOneLoopWithMelodyBassAndPercussion) {
  ASSERT_EQ(music::Songs().size(), 8u);
  for (int n = 0; n < 8; ++n) {
    const auto summary = midi::Read(ReadCommitted(n));
    ASSERT_TRUE(summary) << "track " << n;
    EXPECT_EQ(summary->format, 1);
    EXPECT_GE(summary->seconds, 30.0) << n;
    EXPECT_LE(summary->seconds, 90.0) << n;
    // The file ends exactly with the last bar, so the restart after its end is seamless.
    EXPECT_NEAR(summary->seconds, music::LengthSeconds(music::Songs()[n]), 0.01) << n;
    const std::vector<int> melody = Keys(*summary, 0), bass = Keys(*summary, 1);
    const std::vector<int> drums = Keys(*summary, 9);
    // Each letter of the form stands for a section of four bars, so "AAAA" is 16 bars. Asking for
    // at least that many notes also keeps the min_element and max_element calls below off an empty
    // list.
    const size_t bars = music::Songs()[n].form.size() * 4;
    ASSERT_GE(melody.size(), bars) << n;
    ASSERT_GE(bass.size(), bars) << n;
    EXPECT_GE(*std::min_element(melody.begin(), melody.end()), 55) << n;
    EXPECT_LE(*std::max_element(melody.begin(), melody.end()), 96) << n;
    // Compares the highest bass key with the lowest melody key of the whole track, so the two
    // parts may not cross even at different moments.
    EXPECT_LT(*std::max_element(bass.begin(), bass.end()), *std::min_element(melody.begin(), melody.end())) << n;
    const std::set<int> kit(drums.begin(), drums.end());
    EXPECT_TRUE(kit.count(36) && (kit.count(38) || kit.count(37))) << "kick and snare in track " << n;
  }
}

TEST(SoundMusic, NoTwoTracksShareTheirMelody) {
  std::vector<std::vector<int>> melodies;
  for (int n = 0; n < 8; ++n) melodies.push_back(Keys(*midi::Read(ReadCommitted(n)), 0));
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) {
      // At most 16 notes are compared, fewer if either melody is shorter, so std::equal stays
      // inside both. Only keys count: the same notes in another rhythm still fail.
      const size_t opening = std::min<size_t>(16, std::min(melodies[a].size(), melodies[b].size()));
      EXPECT_FALSE(std::equal(melodies[a].begin(), melodies[a].begin() + opening, melodies[b].begin()))
          << "tracks " << a << " and " << b << " open alike";
    }
}

TEST(SoundMusic, MalformedNoteDataIsRefusedWithTheReason) {
  const music::Section good = {"C Am F G", "C5:8 | A4:8 | F4:8 | G4:8"};
  const music::Song base = {"Test", 60, "AAAA", {good}, 0, 33, 0, "R.5.R.5.", "X-------",
                            "x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x."};
  // The unspoiled song has to pass first, or the refusals below could come from a fault they all
  // share.
  EXPECT_NO_THROW(music::Arrange(base));
  struct Case {
    const char* what;
    void (*spoil)(music::Song&);
  };
  // Each case breaks one thing. The base lasts 16 bars of 4 beats, 64 seconds at 60 bpm; at 140
  // bpm that drops to about 27 seconds, while every extra form letter adds 16 seconds. "AABA"
  // fails because only section A is given.
  const Case cases[] = {
      {"a bar of seven eighths", [](music::Song& s) { s.sections[0].melody = "C5:7 | A4:8 | F4:8 | G4:8"; }},
      {"a note without octave", [](music::Song& s) { s.sections[0].melody = "C:8 | A4:8 | F4:8 | G4:8"; }},
      {"an unknown chord", [](music::Song& s) { s.sections[0].chords = "C Am Fx G"; }},
      {"a three-bar section", [](music::Song& s) { s.sections[0].chords = "C Am F"; }},
      {"a bass pattern of seven", [](music::Song& s) { s.bass = "R.5.R.5"; }},
      {"a missing section", [](music::Song& s) { s.form = "AABA"; }},
      {"a loop under thirty seconds", [](music::Song& s) { s.bpm = 140; }},
      {"a loop over ninety seconds", [](music::Song& s) { s.form = "AAAAAAAAAAAAAAAAAAAAAAAAA"; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one spoiled field from leaking into the next.
    music::Song song = base;
    c.spoil(song);
    EXPECT_THROW(music::Arrange(song), music::BadNoteData) << c.what;
  }
}

TEST(SoundMusic, TheReaderFollowsTempoChangesAndRefusesCutFiles) {
  midi::Track conductor, piano;
  conductor.tempo(500000);       // two quarters: one second
  conductor.tempo(250000, 960);  // four more quarters: one second
  piano.note(3, 0, 480, 60, 90);
  // This note ends at tick 2880, which is 1920 ticks or four quarters after the tempo change at
  // 960. The conductor track stops at 960, so the expected two seconds hold only if the longest
  // track sets the length.
  piano.note(3, 2400, 480, 64, 90);
  conductor.endAt(960);
  const std::string file = midi::File({conductor, piano}, 480);
  const auto summary = midi::Read(file);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->tracks, 2);
  EXPECT_DOUBLE_EQ(summary->seconds, 1.0 + 4 * 0.25);
  ASSERT_EQ(summary->notes.size(), 2u);
  EXPECT_EQ(summary->notes[1].tick, 2400u);
  EXPECT_EQ(summary->notes[1].channel, 3);
  EXPECT_EQ(summary->notes[1].key, 64);
  // Tries each proper prefix, from the empty string to the file short of its last byte.
  for (size_t cut = 0; cut < file.size(); ++cut) EXPECT_FALSE(midi::Read(file.substr(0, cut))) << cut;
}

}  // namespace
}  // namespace koromu
