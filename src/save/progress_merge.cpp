#include "save/progress_merge.h"

#include <algorithm>

namespace koromu {

namespace {

int MergedStage(int file, int seen, int then, int now) {
  if (now == then) return file;
  // The rules only raise the stage, but for the Ending's 0.
  if (now > then) return std::max(file, now);
  return file == seen ? now : file;
}

}  // namespace

Progress MergedProgress(const Progress& file, const Progress& seen, const Progress& then, const Progress& now) {
  return {MergedStage(file.ContinueStage, seen.ContinueStage, then.ContinueStage, now.ContinueStage),
          now.Zoom != then.Zoom ? now.Zoom : file.Zoom};
}

}  // namespace koromu
