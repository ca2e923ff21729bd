// The faces found through fontconfig.
#include "sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace koromu {

namespace {

// Fontconfig offers a substitute for nearly any request, so the match counts only if one of its
// family names equals `family`, ignoring case.
std::optional<FontFile> MatchFamily(const std::string& family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern already completed by both substitutions.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  std::optional<FontFile> found;
  FcChar8* name = nullptr;
  // A face can list several family names, for instance one per language, so each is compared.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) != 0) continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) break;
    FontFile font;
    font.family = family;
    // Copied, because `file` points into `match`, which is destroyed below.
    font.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &font.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // fontconfig marks a regular face chosen for bold as bold-to-be-emboldened.
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    // A demibold file (180) counts as bold just as a bold one (200) does.
    font.bold = weight >= FC_WEIGHT_DEMIBOLD && !embolden;
    found = font;
    break;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

// Order beats weight: a regular face of the first family wins over a bold one of the second.
std::optional<FontFile> FindFont(const std::vector<std::string>& families, bool bold) {
  if (!FcInit()) return std::nullopt;
  for (const std::string& family : families)
    if (auto font = MatchFamily(family, bold)) return font;
  return std::nullopt;
}

}  // namespace koromu
