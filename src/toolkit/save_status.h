#pragma once
// How the saves of one file have gone, said on standard error as it changes: a failure once,
// however often it is tried again, until a save goes through, which is said too; a file left
// alone once, and it is never tried again.
#include <string>

#include "toolkit/files.h"

namespace koromu {

class SaveStatus {
 public:
  // `what` names what the file keeps in the messages: "the progress", "the view setting".
  explicit SaveStatus(std::string what) : what_(std::move(what)) {}

  bool leftAlone() const { return leftAlone_; }
  void leaveAlone() { leftAlone_ = true; }

  // Takes in what a replace of `path` did and says what is new; whether the file was written.
  bool record(const std::string& path, const FileReplaced& done);

 private:
  std::string what_;
  bool failing_ = false;
  bool leftAlone_ = false;
};

}  // namespace koromu
