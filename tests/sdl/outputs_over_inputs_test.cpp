// A file the window game writes (--record, --trace) that is one it reads (anything in the data
// folder or beside the progress file, the recording replayed), or the other one it writes, is
// refused before anything is opened, however the two are spelled; nothing is touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/sdl/child_process.h"
#include "tests/sdl/file_text.h"

namespace koromu {
namespace {

namespace fs = std::filesystem;

TEST(OutputsOverInputs, AreRefusedWithTheUsageAndExit2LeavingEveryFileAsItWas) {
  const fs::path f = fs::temp_directory_path() / ("koromu-outputs-" + std::to_string(getpid()));
  fs::remove_all(f);
  fs::create_directories(f / "Dat");
  fs::create_directories(f / "sub");
  fs::copy_file(KOROMU_SOURCE_DIR "/Dat/MofuStage.dat", f / "Dat" / "MofuStage.dat");
  std::ofstream(f / "Dat" / "Mofu.dat", std::ios::binary) << std::string("\x05\x02\x94", 3);
  std::ofstream(f / "r.txt", std::ios::binary) << "# koromu recording\n# seed 1\n# progress 0 1\ntick\nclose\n";
  fs::create_hard_link(f / "r.txt", f / "hard.txt");
  fs::create_symlink(f / "r.txt", f / "link.txt");
  std::ofstream(f / "Dat" / "MofuKeys.dat") << "A = Left\n";
  std::ofstream(f / "Dat" / "notes.txt") << "mine\n";
  for (const char* sound : {"Mofu3.wav", "Mofu0.mid"}) fs::copy_file(KOROMU_SOURCE_DIR "/Dat/" + std::string(sound), f / "Dat" / sound);
  fs::create_hard_link(f / "Dat" / "Mofu3.wav", f / "effect.wav");
  fs::create_hard_link(f / "Dat" / "notes.txt", f / "notes-link.txt");
  fs::create_symlink(f / "Dat", f / "data");
  fs::create_symlink("Dat/MofuView.dat", f / "view-to-be.txt");  // its file not made yet
  const std::string d = f.string() + "/";

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--replay", d + "r.txt", "--trace", d + "r.txt"}, "--trace " + d + "r.txt is the same file as --replay " + d + "r.txt"},
      {{"--replay", d + "r.txt", "--trace", d + "sub/../hard.txt"}, "--trace " + d + "sub/../hard.txt is the same file as --replay"},
      {{"--replay", d + "link.txt", "--trace", d + "./r.txt"}, "--trace " + d + "./r.txt is the same file as --replay"},
      {{"--trace", d + "Dat/Mofu.dat"}, "--trace " + d + "Dat/Mofu.dat is the same file as the progress file " + d + "Dat/Mofu.dat"},
      {{"--record", d + "sub/../Dat/MofuStage.dat"}, "--record " + d + "sub/../Dat/MofuStage.dat is the same file as the stage list " + d + "Dat/MofuStage.dat"},
      // Not made yet: the same name in the same folder.
      {{"--record", d + "Dat/MofuView.dat"}, "--record " + d + "Dat/MofuView.dat is the same file as the view setting " + d + "Dat/MofuView.dat"},
      {{"--record", d + "new.txt", "--trace", d + "sub/../new.txt"}, "--trace " + d + "sub/../new.txt is the same file as --record " + d + "new.txt"},
      {{"--record", d + "link.txt", "--trace", d + "hard.txt"}, "--trace " + d + "hard.txt is the same file as --record " + d + "link.txt"},
      // Every file the game reads from the data folder and beside the progress file.
      {{"--record", d + "Dat/MofuKeys.dat"}, "--record " + d + "Dat/MofuKeys.dat is the same file as the keys file " + d + "Dat/MofuKeys.dat"},
      {{"--trace", d + "data/gamecontrollerdb.txt"}, "--trace " + d + "data/gamecontrollerdb.txt is the same file as the pad mappings " + d + "Dat/gamecontrollerdb.txt"},
      {{"--trace", d + "effect.wav"}, "--trace " + d + "effect.wav is the same file as effect 3 " + d + "Dat/Mofu3.wav"},
      {{"--record", d + "sub/../Dat/Mofu0.mid"}, "--record " + d + "sub/../Dat/Mofu0.mid is the same file as track 0 " + d + "Dat/Mofu0.mid"},
      {{"--record", d + "Dat/Mofu7.mid"}, "--record " + d + "Dat/Mofu7.mid is the same file as track 7 " + d + "Dat/Mofu7.mid"},
      {{"--record", d + "view-to-be.txt"}, "--record " + d + "view-to-be.txt is the same file as the view setting " + d + "Dat/MofuView.dat"},
      // Anything else there, made already or not: a file of the player's, the progress file's
      // new copy before it replaces the old.
      {{"--trace", d + "Dat/notes.txt"}, "--trace " + d + "Dat/notes.txt would be written among the game's own files in " + d + "Dat/; write it elsewhere"},
      {{"--trace", d + "notes-link.txt"}, "--trace " + d + "notes-link.txt would be written among the game's own files in " + d + "Dat/"},
      {{"--record", d + "data/Mofu.dat.new"}, "--record " + d + "data/Mofu.dat.new would be written among the game's own files in " + d + "Dat/"},
  };
  const auto before = Contents(f);
  for (const Case& c : cases) {
    std::vector<std::string> args = {KOROMU_BINARY, "--data", f.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // No display answers: a run that is not refused ends at once with status 1.
    const Finished run = RunToEnd(args, {"DISPLAY=:99999", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 2) << c.message << ": " << run.err;
    EXPECT_NE(run.err.find("koromu: " + c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: koromu"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(f), before) << c.message;
  }
  // Outputs beside them are written: the program goes on to look for its display.
  for (const std::string& output : {d + "sub/game.txt", d + "Datum.txt", d + "sub/Mofu.dat"}) {
    const Finished run = RunToEnd({KOROMU_BINARY, "--data", f.string(), "--record", output},
                                  {"DISPLAY=:99999", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 1) << output << ": " << run.err;
    EXPECT_NE(run.err.find("koromu: no display for the window"), std::string::npos) << output << ": " << run.err;
  }
  fs::remove_all(f);
}

}  // namespace
}  // namespace koromu
