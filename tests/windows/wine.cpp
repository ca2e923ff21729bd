/*
 * Gives a Wine test a prefix, an unpacked game and a few helpers. WineTest::SetUp first links the
 * game's files into the scratch folder, then builds a WinePrefix, whose constructor copies the
 * shared prefix and notes in ready_ whether that worked. Commands run in the prefix go through
 * command() and environment(), so that they share one user and one set of variables. The prefix
 * has to end before the scratch folder around it is removed, which the order of WineTest's members
 * ensures.
 */
#include "tests/windows/wine.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>


namespace koromu {

namespace fs = std::filesystem;

// The path is made absolute and tidied as text, without following links: /tmp/a/../b.txt gives
// Z:\tmp\b.txt.
std::string WindowsPath(const fs::path& path) {
  std::string text = "Z:" + fs::absolute(path).lexically_normal().string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

namespace {

// A user id without a passwd entry gives its number as text.
std::string UserName(uid_t uid) {
  const passwd* entry = getpwuid(uid);
  return entry ? entry->pw_name : std::to_string(uid);
}

// The registry without the machine's fonts, which Wine lists among Windows' own: a Windows has
// none of the game's faces until they are installed.
bool CopyRegistry(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  // The pattern's backslashes are doubled because a .reg file escapes them.
  for (std::string line; std::getline(in, line);)
    if (line.find(R"(="Z:\\usr\\share\\fonts\\)") == std::string::npos) out << line << '\n';
  out.close();
  // Reading to the end sets eof; a source that could not be opened only fails, and so counts as a
  // failed copy.
  return in.eof() && !out.fail();
}

// The shared prefix's folders made anew and the user's, its files linked, the registry copied
// (wineserver writes it anew as it goes); the server's own note of its folder is left out.
bool CopyPrefix(const fs::path& from, const fs::path& to, const std::optional<UserWithoutRoot>& user) {
  std::error_code error;
  fs::create_directories(to, error);
  if (error || (user && !user->own(to))) return false;
  // A folder is visited before what is in it, so each target's parent is already there.
  for (auto entry = fs::recursive_directory_iterator(from, error); !error && entry != fs::recursive_directory_iterator();
       entry.increment(error)) {
    const fs::path target = to / entry->path().lexically_relative(from);
    bool owned = true;
    // Asked first, since is_directory() follows links and would turn a link to a folder into an
    // empty folder.
    if (entry->is_symlink()) {
      fs::copy_symlink(entry->path(), target, error);
    } else if (entry->is_directory()) {
      fs::create_directory(target, error);
      owned = !user || user->own(target);
    } else if (entry->path().extension() == ".reg") {
      owned = CopyRegistry(entry->path(), target) && (!user || user->own(target));
    } else if (entry->path().filename() != "wineserver") {
      // Not handed to the user: a hard link is the shared prefix's own file, and a new owner would
      // show there too.
      fs::create_hard_link(entry->path(), target, error);
    }
    if (error || !owned) return false;
  }
  // Nor does Wine find them again.
  std::ofstream(to / "no-machine-fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  return !error;
}

}  // namespace

WinePrefix::WinePrefix(const fs::path& folder, std::optional<UserWithoutRoot> user)
    : folder_(folder), user_(std::move(user)), userName_(UserName(user_ ? user_->uid : geteuid())) {
  ready_ = fs::is_directory(KOROMU_WINE_PREFIX "/drive_c") && CopyPrefix(KOROMU_WINE_PREFIX, folder_, user_);
}

WinePrefix::~WinePrefix() {
  // The server is told to end and then waited for, so that nothing still writes in the folder as
  // it is removed.
  runWine({"wineserver", "-k"});
  runWine({"wineserver", "-w"});
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::vector<std::string> WinePrefix::environment() const {
  std::vector<std::string> env{"WINEPREFIX=" + folder_.string(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=",
                               "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=windows",
                               "FONTCONFIG_FILE=" + (folder_ / "no-machine-fonts.conf").string()};
  // Wine links the profile's folders to those of the home it finds, which another user may not read.
  if (user_ && !user_->setpriv.empty()) env.push_back("HOME=" + folder_.string());
  return env;
}

std::vector<std::string> WinePrefix::command(const std::vector<std::string>& args) const {
  return user_ ? user_->command(args) : args;
}

Finished WinePrefix::runWine(const std::vector<std::string>& args) const { return RunToEnd(command(args), environment()); }

// The user's command goes around wine itself, while runWine starts its args without that word.
Finished WinePrefix::run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
  std::vector<std::string> all = environment();
  all.insert(all.end(), env.begin(), env.end());
  std::vector<std::string> wine{"wine"};
  wine.insert(wine.end(), args.begin(), args.end());
  return RunToEnd(command(wine), all);
}

// Wine names the profile folder after the Unix user, so userName_ has to be the one the programs
// run as.
fs::path WinePrefix::roamingAppData() const { return folder_ / "drive_c/users" / userName_ / "AppData/Roaming"; }

fs::path WinePrefix::localAppData() const { return folder_ / "drive_c/users" / userName_ / "AppData/Local"; }

bool UnpackGame(const fs::path& where) {
  std::error_code error;
  fs::create_directories(where.parent_path(), error);
  // Linked, not copied: the game only ever adds files of its own.
  if (!error) fs::copy(KOROMU_WINDOWS_GAME, where, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
  return !error;
}

// Clears what an earlier process with the same id may have left; the folder itself is made by
// UnpackGame.
WineTest::Scratch::Scratch(const fs::path& path) : path(path) { fs::remove_all(path); }

WineTest::Scratch::~Scratch() { fs::remove_all(path); }

WineTest::WineTest(const fs::path& place)
    : folder_(fs::temp_directory_path() / ("koromu-wine-" + std::to_string(getpid()))), game_(folder_.path / place) {}

void WineTest::SetUp() {
  ASSERT_TRUE(UnpackGame(game_));
  // user() is virtual, so it is asked here and not in the constructor, where an override would not
  // be reached.
  ASSERT_TRUE(prefix_.emplace(folder_.path / "prefix", user()).ready()) << "no Wine prefix to copy at " KOROMU_WINE_PREFIX;
}

// The condition is tested before the clock, so it is tried at least once, and once more after the
// last sleep.
bool Await(const std::function<bool()>& holds, std::chrono::milliseconds timeout) {
  for (const auto end = std::chrono::steady_clock::now() + timeout; !holds();) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string Saved(unsigned char stage, char zoom) {
  // The check byte depends on the stage alone and keeps the low eight bits: stage 10 gives 1661,
  // stored as 125.
  return std::string{static_cast<char>(stage), zoom, static_cast<char>(stage * 157 + 91)};
}

}  // namespace koromu
