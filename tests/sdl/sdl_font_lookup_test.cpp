/*
 * Checks, against the fonts installed on the machine, that FindFont takes the first family in its
 * list that really exists, gives nothing when none does, and tells whether the face it found is
 * bold.
 */
#include "sdl/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace koromu {
namespace {

TEST(SdlFontLookup, FontconfigsFallbackToAnUnrelatedFaceDoesNotCount) {
  EXPECT_FALSE(FindFont({"Koromu No Such Family"}, false));
  EXPECT_FALSE(FindFont({"Koromu No Such Family"}, true));
}

TEST(SdlFontLookup, TheFirstFamilyThatExistsWinsAndItsFileIsThere) {
  const auto any = FindFont(PanelFamilies(), false);
  if (!any) GTEST_SKIP() << "no Japanese gothic installed";
  // The family just found is asked for behind a missing one, so the expected answer holds whatever
  // fonts are installed.
  const auto font = FindFont({"Koromu No Such Family", any->family}, false);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->family, any->family);
  EXPECT_TRUE(std::filesystem::exists(font->path)) << font->path;
}

TEST(SdlFontLookup, ARegularFaceAskedForBoldIsToBeEmboldened) {
  const auto regular = FindFont(PlayfieldFamilies(), false);
  if (!regular || regular->bold) GTEST_SKIP() << "no regular rounded or Japanese gothic installed";
  const auto bold = FindFont({regular->family}, true);
  // A family with its own bold file may give another path, and then the flag is not checked.
  ASSERT_TRUE(bold);
  // The same regular file must not pass for a bold one, or the text would come out thin.
  if (bold->path == regular->path) {
    EXPECT_FALSE(bold->bold);
  }
}

}  // namespace
}  // namespace koromu
