#include "recording/stage_list_watch.h"

#include "game/stage_list.h"

namespace koromu {

FileRead StageListWatch::read(const std::string& path, std::size_t limit) {
  FileRead file = behind_.read(path, limit);
  if (path == path_ && !told_) {
    // A list too long to be one is carried as none, however long it is.
    const bool list = file.bytes && file.bytes->size() <= kStageListLimit;
    const bool same = list ? carried_ && *carried_ == *file.bytes : !carried_;
    if (!same) {
      told_ = true;
      edited_();
    }
  }
  return file;
}

}  // namespace koromu
