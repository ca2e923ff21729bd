#pragma once
// Keeps a game's saves in the folder its data folders name. The user's own data folder is made
// (with its parents, private to the user) before the first file is written in it; when it
// cannot be made, that is said once and the game plays on without saving.
#include <iosfwd>

#include "modes/data_folders.h"
#include "toolkit/toolkit.h"

namespace koromu {

class SaveFiles : public Files {
 public:
  // Points tk's saves at folders.save and, when that is the user's own folder, tk's files at
  // this one, which passes everything on to the files tk had.
  SaveFiles(Toolkit& tk, const DataFolders& folders, std::ostream& errors);
  SaveFiles(const SaveFiles&) = delete;
  SaveFiles& operator=(const SaveFiles&) = delete;

  FileRead read(const std::string& path, std::size_t limit) override { return next_.read(path, limit); }
  bool exists(const std::string& path) override { return next_.exists(path); }
  // Writes nothing, and reports success, once the folder could not be made.
  FileReplaced replace(const std::string& path, const FileMerge& merge) override;

 private:
  enum class State { Unmade, Made, Unavailable };
  bool ready();  // makes the folder the first time; false when it cannot be made

  Files& next_;
  std::string folder_;
  std::ostream& errors_;
  State state_ = State::Unmade;
};

}  // namespace koromu
