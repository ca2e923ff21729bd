#pragma once
// The one choice the window game keeps beside the progress file: whether the colours wear
// their symbols. A file of its own, so the three-byte progress file stays as it is. Scripted
// runs never touch it.
#include <string>

#include "modes/kept_file.h"
#include "toolkit/files.h"
#include "toolkit/save_status.h"

namespace koromu {

inline constexpr const char* kViewSettingFile = "MofuView.dat";

// The view setting file, read at the start and written with each view chosen. Another copy's
// choice stays in the file until this copy chooses again: the last choice wins.
class SymbolViewFile : public KeptFile {
 public:
  // Reads the file: missing, damaged or unknown means the plain view.
  SymbolViewFile(Files& files, std::string path);

  bool symbols() const { return chosen_; }
  // The view F4 chose; kept with keep(), at once or, after a failed write, later.
  void choose(bool symbols) { chosen_ = symbols; }

 protected:
  bool behind() const override { return !status_.leftAlone() && chosen_ != written_; }
  bool write() override;

 private:
  Files& files_;
  std::string path_;
  bool written_ = false;  // as this copy last read or wrote it
  bool chosen_ = false;
  SaveStatus status_{"the view setting"};
};

}  // namespace koromu
