// The note data of the eight tunes.
#include "tools/music/song.h"

namespace koromu::music {

// Holds the eight tunes as one table and hands out a reference to it. An entry gives title, tempo,
// form and three sections, then the melody, bass and chord programs, and last the bass, chord,
// kick, snare and hat patterns. Arrange turns an entry into MIDI, and make_music names its files
// by position here, so moving a tune changes its track number. The last tune adds a snare key of
// 37; the others keep the default 38.
const std::vector<Song>& Songs() {
  // Built on the first call and shared by later ones. Values are matched to Song's fields by
  // position, so two swapped patterns or programs still compile; the notation is checked when
  // Arrange runs. A section needs four chord words and four melody bars of eight eighths: E5 G5
  // C6:2 B5 G5 E5:2 counts 1 + 1 + 2 + 1 + 1 + 2 = 8. With a six-letter form, Arrange's limit of
  // 30 to 90 seconds allows 64 to 192 bpm.
  static const std::vector<Song> songs = {
      {"Korokoro Morning", 132, "AABABC",
       {{"C Am F G", "E5 G5 C6:2 B5 G5 E5:2 | A5:2 C6 A5 E5:2 r:2 | F5 A5 C6 A5 G5 F5 E5 D5 | D5:2 G5:2 B4:2 r:2"},
        {"F G Em Am", "A5:3 G5 F5:2 A5:2 | G5:3 F5 E5:2 D5:2 | E5 G5 B5 G5 E5:2 D5 E5 | C5:4 r:2 E5 G5"},
        {"Dm G C C", "F5:2 E5 D5 A5:2 F5:2 | G5:2 F5 D5 B4:2 D5:2 | C5:2 E5 G5 C6:3 r | G5 E5 C5:2 r:4"}},
       80, 33, 4, "R.5.8.5.", "..X...X.", "x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x."},

      {"Marimba Hill", 144, "AABBAC",
       {{"G Em C D", "D5 B4 G4 B4 D5:2 G5:2 | E5:2 G5 E5 B4:2 r:2 | C5 E5 G5 E5 C5 E5 G5 A5 | F#5:3 E5 D5:2 r:2"},
        {"C D Bm Em", "G5:2 E5 G5 C6:2 B5 A5 | A5:2 F#5 A5 D6:2 C6 B5 | B5:2 F#5:2 D5:2 B4:2 | E5:3 F#5 G5:2 B5:2"},
        {"Am D G G", "C6:2 B5 A5 E5:2 A5:2 | F#5:2 A5 F#5 D5:2 C5:2 | B4 D5 G5 B5 D6:2 B5:2 | G5:4 r:4"}},
       12, 33, 24, "RR.R5.8.", "12321232", "x.....x.x.......", "....x.......x..x", "xxxxxxxxxxxxxxxx"},

      {"Twilight Puzzle", 126, "AABBCA",
       {{"Am F G E", "A4:2 C5 E5 A5:2 G5 E5 | F5:3 E5 C5:2 A4:2 | B4 D5 G5 D5 B4:2 D5:2 | E5:2 G#5:2 B5:2 r:2"},
        {"Dm Am F E", "F5 E5 D5 F5 A5:2 D5:2 | E5:2 C5 E5 A5:4 | A5 G5 F5 E5 F5:2 C5:2 | B4:3 C5 D5:2 G#4:2"},
        {"F G Em Am", "C6:2 A5:2 F5:2 A5:2 | B5:2 G5:2 D5:2 G5:2 | B5 A5 G5 E5 G5:2 B4:2 | A4:6 r:2"}},
       68, 38, 48, "R.RR.RR.", "X---X---", "x..x..x...x.....", "....x.......x...", "x.x.x.x.x.x.x.xo"},

      {"Lazy Afternoon", 112, "AABACA",
       {{"F Dm Bb C", "C5:2 F5:2 A5:3 G5 | F5:2 D5:2 A4:4 | Bb4 D5 F5 Bb5 A5:2 F5:2 | G5:3 E5 C5:4"},
        {"Bb C Am Dm", "D6:2 C6 Bb5 F5:4 | E5:2 G5 C6 Bb5:2 G5:2 | A5:3 G5 E5 C5 E5:2 | D5:6 r:2"},
        {"Gm C F F", "Bb5:2 A5 G5 D5:2 G5:2 | E5 F5 G5 A5 Bb5:2 G5:2 | A5:2 F5:2 C5:2 F5:2 | F5:4 r:4"}},
       73, 32, 0, "R.3.5.8.", "..X-..X-", "x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x."},

      {"Falling Fast", 152, "AABBCC",
       {{"Dm Bb C A", "D5 F5 A5 D6 C6 A5 F5 A5 | Bb5:2 F5:2 D5 F5 Bb5:2 | C6:2 G5:2 E5 G5 C6 E6 | C#6:3 A5 E5:2 C#5:2"},
        {"Gm Dm Bb A", "G5:2 Bb5:2 D6:2 Bb5 G5 | A5:3 F5 D5:2 F5:2 | F5 G5 Bb5 D6 C6 Bb5 A5 G5 | A5:4 E5:2 C#5:2"},
        {"Bb C Dm Dm", "D6 C6 Bb5 F5 D6 C6 Bb5 F5 | E6 D6 C6 G5 E6 D6 C6 G5 | F6:2 D6:2 A5:2 F5:2 | D6:4 r:4"}},
       81, 38, 16, "R8R8R8R8", ".X.X.X.X", "x...x...x...x.x.", "....x.......x...", "xxxxxxxxxxxxxxxx"},

      {"Meadow Walk", 120, "AABACB",
       {{"D A Bm G", "F#5:2 A5:2 D6:3 C#6 | B5 A5 E5:2 C#5:4 | D5 F#5 B5:2 A5 F#5 D5:2 | G5:3 F#5 E5:2 D5:2"},
        {"G A F#m Bm", "B5:2 G5 B5 D6:2 B5:2 | C#6:2 A5 C#6 E6:2 C#6:2 | A5:2 F#5 E5 C#5:2 F#5:2 | F#5:3 E5 D5:2 B4:2"},
        {"Em A D D", "G5:2 E5 G5 B5:2 A5 G5 | E5:2 C#5 E5 A5:2 G5 E5 | F#5 E5 D5 F#5 A5:2 F#5:2 | D5:4 r:4"}},
       79, 33, 46, "R.R.5.R.", "13231323", "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."},

      {"Crystal Cave", 132, "AABBAC",
       {{"Em C D B7", "E5 G5 B5 E6 D6 B5 G5 B5 | C6:2 G5:2 E5:2 G5:2 | F#5 A5 D6 A5 F#5:2 A5:2 | D#6:2 B5:2 F#5:2 A5:2"},
        {"Am Em C B7", "A5:3 C6 E6:2 C6:2 | B5:3 G5 E5:4 | G5 A5 C6 G5 E5:2 C5:2 | D#5:2 F#5:2 B5:4"},
        {"C D Em Em", "E6 D6 C6 G5 E5:2 G5:2 | F#6 E6 D6 A5 F#5:2 A5:2 | G5:2 B5:2 E6:4 | E5:4 r:4"}},
       11, 38, 89, "R.R8.R5.", "X-------", "x..x....x..x....", "....x.......x...", "x.xxx.xxx.xxx.xx"},

      {"Thank You, Blobs", 92, "AABC",
       {{"G Bm C D", "B4:2 D5:2 G5:4 | F#5:3 D5 B4:4 | E5:2 G5:2 C6:3 B5 | A5:6 r:2"},
        {"Em C Am D", "G5:3 F#5 E5:2 B4:2 | C5:2 E5:2 G5:4 | A5:3 G5 E5:2 C5:2 | D5:4 F#5:2 A5:2"},
        {"C D G G", "G5:3 E5 C6:4 | B5:2 A5:2 F#5:4 | G5:2 B5:2 D6:4 | G5:6 r:2"}},
       40, 32, 46, "R---5---", "12341234", "x.......x.......", "....x.......x...", "..x...x...x...x.", 37},
  };
  // The table has static storage, so the reference stays valid after the call, as the loop in
  // make_music needs.
  return songs;
}

}  // namespace koromu::music
