// What a save of the progress writes when another copy of the game saved since this one last
// read or wrote the file.
#include "save/progress_merge.h"

#include <gtest/gtest.h>

namespace koromu::test {
namespace {

TEST(ProgressMerge, ASaveKeepsWhatAnotherCopyWroteAndWritesThisCopysOwnChanges) {
  const struct {
    const char* name;
    Progress file, seen, then, now, written;
  } cases[] = {
      {"nothing changed", {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}},
      {"this copy raised the stage", {3, 1}, {3, 1}, {3, 1}, {4, 1}, {4, 1}},
      {"another copy raised it and this one chose a zoom", {10, 1}, {3, 1}, {3, 1}, {3, 2}, {10, 2}},
      {"both raised it, the other higher", {10, 1}, {3, 1}, {3, 1}, {4, 1}, {10, 1}},
      {"both raised it, this one higher", {5, 1}, {3, 1}, {3, 1}, {8, 1}, {8, 1}},
      // The last save wrote the other copy's 10 while this copy was at 4.
      {"this copy raised it below what an earlier save kept", {10, 1}, {10, 1}, {4, 1}, {5, 1}, {10, 1}},
      {"this copy reached the Ending", {6, 2}, {6, 2}, {6, 2}, {0, 2}, {0, 2}},
      {"this copy reached the Ending after another raised the stage", {9, 1}, {6, 1}, {6, 1}, {0, 1}, {9, 1}},
      {"another copy reached the Ending", {0, 1}, {6, 1}, {6, 1}, {6, 1}, {0, 1}},
      {"another copy reached the Ending and this one raised the stage", {0, 1}, {6, 1}, {6, 1}, {7, 1}, {7, 1}},
      {"another copy chose a zoom", {3, 2}, {3, 1}, {3, 1}, {3, 1}, {3, 2}},
      {"this copy chose a zoom after another's", {3, 2}, {3, 1}, {3, 2}, {3, 1}, {3, 1}},
  };
  for (const auto& c : cases) {
    const Progress written = MergedProgress(c.file, c.seen, c.then, c.now);
    EXPECT_EQ(written.ContinueStage, c.written.ContinueStage) << c.name;
    EXPECT_EQ(written.Zoom, c.written.Zoom) << c.name;
  }
}

}  // namespace
}  // namespace koromu::test
