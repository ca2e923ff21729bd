#include "app/output_clashes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/file_identity.h"
#include "game/stage_list.h"
#include "modes/view_setting.h"
#include "toolkit/printable.h"
#include "toolkit/utf8_path.h"

namespace koromu {

namespace {

// A file that exists is its own identity; one not made yet is its folder's and its name.
struct FileIdentity {
  FileId file;
  std::string name;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  if (const auto file = IdOfExisting(path)) return FileIdentity{*file, ""};
  const std::filesystem::path spelled = Utf8Path(path);
  const std::string name = PathText(spelled.filename());
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const std::string folder = spelled.has_parent_path() ? PathText(spelled.parent_path()) : ".";
  const auto found = IdOfExisting(folder);
  if (!found) return std::nullopt;  // nothing can be made there
  return FileIdentity{*found, name};
}

struct NamedFile {
  std::string description;  // as a message names it
  std::optional<FileIdentity> identity;
};

NamedFile Named(const std::string& what, const std::string& path) { return {what + " " + Printable(path), IdentityOf(path)}; }

}  // namespace

void RefuseOutputsOverInputs(const CommandLine& line, const DataFolders& folders) {
  // The game's own files, where Game::SaveFolder and Game::ProgressPath find them.
  const std::string saveFolder = folders.save.empty() ? folders.data + "Dat/" : folders.save;
  std::vector<NamedFile> read = {Named("the stage list", StageListPath(folders.data)),
                                 Named("the progress file", saveFolder + "Mofu.dat"),
                                 Named("the view setting", saveFolder + kViewSettingFile)};
  if (line.replay) read.push_back(Named("--replay", *line.replay));
  std::vector<NamedFile> written;
  if (line.record) written.push_back(Named("--record", *line.record));
  if (line.trace) written.push_back(Named("--trace", *line.trace));
  for (size_t i = 0; i < written.size(); ++i) {
    const NamedFile& output = written[i];
    if (!output.identity) continue;  // it cannot be opened either, which says so
    std::vector<NamedFile> others = read;
    others.insert(others.end(), written.begin(), written.begin() + static_cast<std::ptrdiff_t>(i));
    for (const NamedFile& other : others)
      if (output.identity == other.identity)
        throw CommandLineError(output.description + " is the same file as " + other.description +
                               ": it would be written over");
  }
}

}  // namespace koromu
