// Where the data is read from and the progress kept: --data, Dat/ beside the program, or the
// installed layout with the progress in the user's own data folder, made when first needed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/game.h"
#include "headless/headless_toolkit.h"
#include "modes/data_folders.h"
#include "modes/save_files.h"
#include "modes/scripted_run.h"
#include "tests/core/memory_files.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

namespace fs = std::filesystem;

// Follows the choice of folders from the bare rule up to a whole program run. UserDataFolder is
// checked on plain values, FindDataFolders on a folder tree made by Tree, and then InstalledGame
// loads a game on the folders found, so that its saves can be looked up on disk. A game reads its
// progress in Form_Load and writes it in Form_Unload, so the tests call the latter before they
// look. The last test changes XDG_DATA_HOME for the whole process and puts it back right after its
// run.
struct UserCase {
  const char* name;
  UserEnvironment user;
  std::optional<std::string> folder;
};

TEST(DataFolders, TheUsersDataFolderComesFromXdgDataHomeThenHomeThenTheUserDatabase) {
  // The three values are XDG_DATA_HOME, HOME and the home in the user database, tried in that
  // order. One that is unset, empty or relative counts as missing, so {"x/data", "./h", "/db"}
  // ends at /db. XDG_DATA_HOME gets only koromu/ added, a home .local/share/koromu/. With none
  // left there is no folder, not a relative one.
  const UserCase cases[] = {
      {"absolute XDG_DATA_HOME", {"/x/data", "/h", "/db"}, "/x/data/koromu/"},
      {"one with a separator at its end", {"/x/data/", "/h", "/db"}, "/x/data/koromu/"},
      {"a relative XDG_DATA_HOME is passed over", {"x/data", "/h", "/db"}, "/h/.local/share/koromu/"},
      {"so is an empty one", {"", "/h/", "/db"}, "/h/.local/share/koromu/"},
      {"HOME unset: the user database", {std::nullopt, std::nullopt, "/db"}, "/db/.local/share/koromu/"},
      {"HOME empty: the user database", {std::nullopt, "", "/db"}, "/db/.local/share/koromu/"},
      {"HOME relative: the user database", {std::nullopt, "h", "/db"}, "/db/.local/share/koromu/"},
      {"HOME relative to this folder: the user database", {"x/data", "./h", "/db"}, "/db/.local/share/koromu/"},
      {"HOME relative and no user database", {std::nullopt, "h", std::nullopt}, std::nullopt},
      {"no home at all", {"x/data", std::nullopt, std::nullopt}, std::nullopt},
  };
  for (const UserCase& c : cases) EXPECT_EQ(UserDataFolder(c.user), c.folder) << c.name;
}

// A folder tree in the temporary directory, removed when the object goes.
class Tree {
 public:
  // Starts from an empty place; removing a tree that is not there is no error. The root itself
  // comes into being only with the first dat().
  Tree() { fs::remove_all(root()); }
  fs::path root() const { return data_.path() / "tree"; }
  // Ends in a separator because the program joins paths by plain appending, as in folder + "Dat/".
  // The folder need not exist.
  std::string folder(const std::string& name) const { return (root() / name).string() + "/"; }
  // Makes name/Dat with the shipped stage list in it.
  void dat(const std::string& name) const {
    fs::create_directories(root() / name / "Dat");
    // copy_file throws when the target is there already, so call this once for a name.
    fs::copy_file(KOROMU_SOURCE_DIR "/Dat/MofuStage.dat", root() / name / "Dat" / "MofuStage.dat");
  }

 private:
  DataDir data_;
};

// XDG_DATA_HOME is absolute here, so it alone decides: the user's folder is /x/data/koromu/.
const UserEnvironment kUser{"/x/data", "/h", "/db"};

TEST(DataFolders, DataAndProgressBesideTheProgramFirstThenTheInstalledLayout) {
  Tree tree;
  tree.dat("usr/share/games/koromu");
  // The program lies in usr/games with no Dat beside it, so the data is found in
  // share/games/koromu, next to the program's own folder.
  const DataFolders installed = FindDataFolders(std::nullopt, tree.folder("usr/games"), kUser);
  EXPECT_EQ(installed.data, tree.folder("usr/share/games/koromu"));
  EXPECT_EQ(installed.save, "/x/data/koromu/");
  EXPECT_TRUE(installed.perUser);

  tree.dat("usr/games");  // a copy beside the program wins, progress and all
  const DataFolders beside = FindDataFolders(std::nullopt, tree.folder("usr/games"), kUser);
  EXPECT_EQ(beside.data, tree.folder("usr/games"));
  EXPECT_EQ(beside.save, tree.folder("usr/games") + "Dat/");
  EXPECT_FALSE(beside.perUser);

  // Nothing was made under "elsewhere", and a full copy lies beside the program: a folder given by
  // the user is taken without looking for data in it or falling back.
  const DataFolders given = FindDataFolders(tree.folder("elsewhere"), tree.folder("usr/games"), kUser);
  EXPECT_EQ(given.data, tree.folder("elsewhere"));
  EXPECT_EQ(given.save, tree.folder("elsewhere") + "Dat/");
  EXPECT_FALSE(given.perUser);
  EXPECT_EQ(FindDataFolders(tree.root().string(), "/p/", kUser).data, tree.root().string() + "/")
      << "--data DIR stands for the program's folder";
}

TEST(DataFolders, WithNoDataAnywhereTheProgramsFolderIsNamedAndAnInstalledGameWithoutAHomeSavesNowhere) {
  Tree tree;
  // Neither place holds data, and the result is still the program's folder, so that a later
  // message has a path to name.
  const DataFolders none = FindDataFolders(std::nullopt, tree.folder("bin"), kUser);
  EXPECT_EQ(none.data, tree.folder("bin"));
  EXPECT_EQ(none.save, tree.folder("bin") + "Dat/");
  EXPECT_FALSE(none.perUser);

  tree.dat("share/games/koromu");
  const DataFolders homeless = FindDataFolders(std::nullopt, tree.folder("games"), {});
  EXPECT_EQ(homeless.data, tree.folder("share/games/koromu"));
  // An empty save folder with perUser set means that there is nowhere to save. It must not turn
  // into Dat/ under the installed data.
  EXPECT_EQ(homeless.save, "");
  EXPECT_TRUE(homeless.perUser);
}

// Every file and folder under a tree with its size and time, to see that nothing changed.
std::string Listing(const fs::path& root) {
  std::ostringstream out;
  // Folders are listed with their times too. Adding or removing an entry changes the time of the
  // folder around it, so even a file made and deleted again would show.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    out << entry.path().string() << ' ' << (entry.is_regular_file() ? entry.file_size() : 0) << ' '
        << entry.last_write_time().time_since_epoch().count() << '\n';
  return out.str();
}

// An installed game on the headless toolkit, its saves kept where its folders say.
struct InstalledGame {
  // Form_Load comes last, when the save files are in place, because it reads the progress through
  // them. The stream for errors must outlive the object.
  InstalledGame(const DataFolders& folders, std::ostream& errors)
      : tk({folders.data, 1, false}), saves(tk, folders, errors), game(tk) {
    game.Form_Load();
  }
  // Keep this order: saves and game are both built on tk, and members are made in the order they
  // are declared and destroyed in reverse.
  HeadlessToolkit tk;
  SaveFiles saves;
  Game game;
};

TEST(SaveFiles, TheUsersFolderIsMadeAtTheFirstSaveAndReadFromNextTime) {
  Tree tree;
  tree.dat("usr/share/games/koromu");
  const fs::path xdg = tree.root() / "home" / "data";
  const DataFolders folders =
      FindDataFolders(std::nullopt, tree.folder("usr/games"), {xdg.string(), std::nullopt, std::nullopt});
  const std::string before = Listing(tree.root() / "usr");
  std::ostringstream errors;
  {
    InstalledGame run(folders, errors);
    EXPECT_FALSE(fs::exists(xdg)) << "made only when first needed";
    run.game.ContinueStage = 3;
    run.game.Zoom = 2;
    run.game.Form_Unload();
  }
  const fs::path progress = xdg / "koromu" / "Mofu.dat";
  std::ifstream in(progress, std::ios::binary);
  // The first two bytes are the ContinueStage and Zoom set above.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x03\x02\x32", 3)) << progress;
  struct stat made {};
  ASSERT_EQ(stat(progress.parent_path().c_str(), &made), 0);
  // The mask leaves out the bits for the file type, which st_mode holds as well.
  EXPECT_EQ(made.st_mode & 0777, 0700u) << "the user's own folder is private";
  EXPECT_EQ(Listing(tree.root() / "usr"), before) << "nothing written under the installed tree";

  InstalledGame next(folders, errors);
  EXPECT_EQ(next.game.ContinueStage, 3);
  EXPECT_EQ(next.game.Zoom, 2);
  EXPECT_EQ(errors.str(), "");
}

// The files the window game reads beside the progress (its keys, its pad mappings) are found
// before a game runs; the folder must be the one the game keeps its progress in.
TEST(SaveFiles, TheSaveFolderIsKnownBeforeTheGameAsTheGameFindsIt) {
  Tree tree;
  tree.dat("usr/share/games/koromu");
  tree.dat("copy");
  std::ostringstream errors;
  // The four ways to save: in the user's folder, nowhere for want of a home, in Dat/ beside the
  // program, and in Dat/ of a given folder.
  for (const DataFolders& folders : {FindDataFolders(std::nullopt, tree.folder("usr/games"), kUser),
                                     FindDataFolders(std::nullopt, tree.folder("usr/games"), {}),
                                     FindDataFolders(std::nullopt, tree.folder("copy"), kUser),
                                     FindDataFolders(tree.folder("copy"), "/p/", kUser)}) {
    InstalledGame run(folders, errors);
    EXPECT_EQ(SaveFolderOf(folders), run.game.SaveFolder()) << folders.data << " saving in '" << folders.save << "'";
  }
}

TEST(SaveFiles, AFolderThatCannotBeMadeIsReportedOnceAndTheGamePlaysOnWithoutSaving) {
  Tree tree;
  tree.dat("usr/share/games/koromu");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the tree is listed.
  std::ofstream(tree.root() / "file") << "in the way";
  struct Case {
    const char* name;
    UserEnvironment user;
    std::string said;
  };
  const Case cases[] = {
      {"a file in the way", {(tree.root() / "file" / "data").string(), std::nullopt, std::nullopt},
       (tree.root() / "file").string()},
      {"no home", {}, "no home folder"},
  };
  for (const Case& c : cases) {
    const std::string before = Listing(tree.root());
    std::ostringstream errors;
    InstalledGame run(FindDataFolders(std::nullopt, tree.folder("usr/games"), c.user), errors);
    run.game.Form_Unload();
    // A second write after the failed one in Form_Unload. It must report success although nothing
    // reaches the disk, so that the game carries on, and it must not add a second message.
    EXPECT_TRUE(run.tk.files().replace(run.game.SaveFolder() + "other.dat", Writing("x")).written()) << c.name;
    const std::string said = errors.str();
    EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find("playing on without saving"), std::string::npos) << c.name << ": " << said;
    // The first line break is also the last character, so there is exactly one line. For an empty
    // text both sides would be npos, but the two searches above rule that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": said once: " << said;
    EXPECT_EQ(Listing(tree.root()), before) << c.name << ": nothing written";
  }
}

TEST(SaveFiles, OutsideAnInstalledTreeTheGameKeepsItsProgressInDatAsBefore) {
  Tree tree;
  tree.dat("portable");
  const DataFolders folders = FindDataFolders(std::nullopt, tree.folder("portable"), kUser);
  std::ostringstream errors;
  InstalledGame run(folders, errors);
  // The cast gives null if the toolkit's files are of another type, such as a layer that redirects
  // the saves.
  EXPECT_NE(dynamic_cast<DiskFiles*>(&run.tk.files()), nullptr) << "nothing in front of the disk";
  EXPECT_EQ(run.game.ProgressPath(), tree.folder("portable") + "Dat/Mofu.dat");
  run.game.Form_Unload();
  EXPECT_TRUE(fs::exists(tree.root() / "portable" / "Dat" / "Mofu.dat"));
}

// A scripted run of the installed program with no --data keeps its progress for the user.
TEST(SaveFiles, AScriptedRunOfTheInstalledProgramSavesInXdgDataHome) {
  Tree tree;
  tree.dat("usr/share/games/koromu");
  const fs::path xdg = tree.root() / "data";
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may make the pointer from getenv invalid. Unset and empty are kept
  // apart, so that the variable is later removed or set again as it was.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  std::istringstream script("key 113\nclose\n");  // F2: zoom 2, then close
  std::ostringstream trace, errors;
  // No data folder is set, so the run has to find the installed one from the program's folder and
  // take the save folder from the environment.
  RunSettings settings;
  settings.seed = 1;
  const int status = RunScript(settings, tree.folder("usr/games"), script, trace, errors);
  if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(status, 0) << errors.str();
  std::ifstream in(xdg / "koromu" / "Mofu.dat", std::ios::binary);
  // The length is needed because the first byte is NUL, which would end the literal at once. The 2
  // after it is the zoom the key has set.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x00\x02\x5B", 3));
  EXPECT_FALSE(fs::exists(tree.root() / "usr/share/games/koromu/Dat/Mofu.dat"));
}

}  // namespace
}  // namespace koromu::test
