/*
 * Turns the outcome of each save into at most one message on standard error, with failing_
 * remembering that a failure was already reported.
 */
#include "toolkit/save_status.h"

#include <iostream>

#include "toolkit/printable.h"

namespace koromu {

bool SaveStatus::record(const std::string& path, const FileReplaced& done) {
  if (done.written()) {
    if (failing_) std::cerr << "koromu: " << what_ << " is saved to " << Printable(path) << " again\n";
    failing_ = false;
    return true;
  }
  // Checked before failing_, so the refusal is still said when an ordinary failure was reported
  // earlier.
  if (done.leftAlone) {
    leftAlone_ = true;
    std::cerr << "koromu: cannot save " << what_ << " to " << Printable(path) << ": " << done.failure
              << "; leaving it as it is, and playing on without saving " << what_ << '\n';
  } else if (!failing_) {
    failing_ = true;
    std::cerr << "koromu: cannot save " << what_ << " to " << Printable(path) << ": " << done.failure << '\n';
  }
  return false;
}

}  // namespace koromu
