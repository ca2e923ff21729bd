#include "modes/save_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "toolkit/printable.h"

namespace koromu {

namespace {

// Makes folder and its missing parents, each readable by the user alone, as the XDG base
// directories are made. Returns an error text, empty on success.
std::string MakeFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& part : folder) {
    made /= part;
    if (part.empty() || mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    const std::string reason = std::strerror(errno);
    return Printable(made.string()) + ": " + reason;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Printable(folder.string()) + " is not a folder";
  return "";
}

}  // namespace

SaveFiles::SaveFiles(Toolkit& tk, const DataFolders& folders, std::ostream& errors)
    : next_(tk.files()), folder_(folders.save), errors_(errors) {
  if (!folders.save.empty()) tk.keepSavesIn(folders.save);
  if (folders.perUser) {
    tk.useFiles(*this);
  } else {
    state_ = State::Made;
  }
}

bool SaveFiles::ready() {
  if (state_ == State::Unmade) {
    const std::string failure = folder_.empty() ? "no home folder (HOME is unset or relative, and the user database has none)"
                                                : MakeFolders(folder_);
    state_ = failure.empty() ? State::Made : State::Unavailable;
    if (!failure.empty())
      errors_ << "koromu: cannot make the folder to keep the progress in: " << failure
              << "; playing on without saving\n";
  }
  return state_ == State::Made;
}

FileReplaced SaveFiles::replace(const std::string& path, const FileMerge& merge) {
  if (!ready()) return {};
  return next_.replace(path, merge);
}

}  // namespace koromu
