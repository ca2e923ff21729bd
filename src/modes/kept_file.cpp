#include "modes/kept_file.h"

namespace koromu {

namespace {

constexpr int64_t kRetryMs = 2000;

}  // namespace

void KeptFile::keep(Toolkit& tk) {
  if (!behind()) return;
  const int64_t nowMs = tk.nowMs();
  // A clock set back does not hold the next try up.
  if (failedAt_ && nowMs >= *failedAt_ && nowMs - *failedAt_ < kRetryMs) return;
  if (write())
    failedAt_.reset();
  else
    failedAt_ = nowMs;
}

}  // namespace koromu
