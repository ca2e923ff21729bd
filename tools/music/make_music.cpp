// Writes the game's eight music tracks, OUTDIR/Mofu0.mid .. Mofu7.mid, from the note data in
// songs.cpp: 0 title, 1..6 stages, 7 ending.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/music/arrange.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_music OUTDIR\n";
    return 2;
  }
  const auto& songs = koromu::music::Songs();
  try {
    for (size_t n = 0; n < songs.size(); ++n) {
      const std::string path = std::string(argv[1]) + "/Mofu" + std::to_string(n) + ".mid";
      std::ofstream file(path, std::ios::binary);
      file << koromu::music::Arrange(songs[n]);
      if (!file) {
        std::cerr << "make_music: cannot write " << path << '\n';
        return 1;
      }
    }
  } catch (const koromu::music::BadNoteData& e) {
    std::cerr << "make_music: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
