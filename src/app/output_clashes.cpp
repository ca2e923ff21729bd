#include "app/output_clashes.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/file_identity.h"
#include "app/game_files.h"
#include "toolkit/printable.h"
#include "toolkit/utf8_path.h"

namespace koromu {

namespace {

namespace fs = std::filesystem;

// Where writing to a path lands: a file that exists is its identity; one not made yet is its
// folder's and its name, found through the links a creating open follows.
struct Landing {
  std::optional<FileId> folder;
  std::optional<FileId> file;
  std::string name;  // when the file is not made yet
  bool operator==(const Landing& other) const {
    return file ? file == other.file
                : !other.file && folder && folder == other.folder && SameFileName(name, other.name);
  }
};

Landing LandingOf(const std::string& spelled) {
  fs::path path = Utf8Path(spelled);
  std::error_code error;
  for (int links = 0; links < 40 && fs::is_symlink(path, error); ++links) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const std::string name = PathText(path.filename());
  Landing landing{IdOfExisting(path.has_parent_path() ? PathText(path.parent_path()) : "."), IdOfExisting(PathText(path)),
                  name};
  if (name.empty() || name == "." || name == "..") landing.folder.reset();  // no file can be made there
  return landing;
}

struct NamedFile {
  std::string description;  // as a message names it
  Landing landing;
};

NamedFile Named(const std::string& what, const std::string& path) { return {what + " " + Printable(path), LandingOf(path)}; }

// A folder of the game's files with everything in it, so that a link made elsewhere to any of
// them is known too.
struct GameFolder {
  std::string path;
  std::optional<FileId> identity;
  std::vector<FileId> files;

  explicit GameFolder(const std::string& folder) : path(folder), identity(IdOfExisting(folder)) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Utf8Path(folder), error))
      if (const auto file = IdOfExisting(PathText(entry.path()))) files.push_back(*file);
  }
  bool holds(const Landing& at) const {
    return at.file ? std::find(files.begin(), files.end(), *at.file) != files.end() : identity && at.folder == identity;
  }
};

}  // namespace

void RefuseOutputsOverInputs(const CommandLine& line, const DataFolders& folders) {
  std::vector<NamedFile> read;
  for (const GameFile& file : FilesTheGameReads(folders)) read.push_back(Named(file.what, file.path));
  if (line.replay) read.push_back(Named("--replay", *line.replay));
  std::vector<GameFolder> gameFolders;
  for (const std::string& folder : FoldersOfTheGamesFiles(folders)) gameFolders.emplace_back(folder);
  std::vector<NamedFile> written;
  if (line.record) written.push_back(Named("--record", *line.record));
  if (line.trace) written.push_back(Named("--trace", *line.trace));
  for (size_t i = 0; i < written.size(); ++i) {
    const NamedFile& output = written[i];
    if (!output.landing.file && !output.landing.folder) continue;  // it cannot be opened either, which says so
    std::vector<NamedFile> others = read;
    others.insert(others.end(), written.begin(), written.begin() + static_cast<std::ptrdiff_t>(i));
    for (const NamedFile& other : others)
      if (output.landing == other.landing)
        throw CommandLineError(output.description + " is the same file as " + other.description +
                               ": it would be written over");
    for (const GameFolder& folder : gameFolders)
      if (folder.holds(output.landing))
        throw CommandLineError(output.description + " would be written among the game's own files in " +
                               Printable(folder.path) + "; write it elsewhere");
  }
}

}  // namespace koromu
