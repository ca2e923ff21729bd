/*
 * Stands between the toolkit and its files so that the user's data folder is made only at the
 * first write; reads and existence checks never create it.
 */
#include "modes/save_files.h"

#include <ostream>

#include "modes/make_folders.h"

namespace koromu {

// next_ must take tk.files() before useFiles puts this object in its place, or replace would call
// itself.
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
  // The state leaves Unmade on the first call, so the folder is tried, and a failure reported,
  // only once.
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
