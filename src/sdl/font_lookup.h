#pragma once
// Finding the game's faces: each face has a list of families to try in order, the face the game
// was drawn with first, then the nearest Japanese gothics. The window asks fontconfig for them
// (font_lookup.cpp); the browser has the font files its page ships (browser/font_files.cpp).
#include <optional>
#include <string>
#include <vector>

namespace koromu {

struct FontFile {
  std::string family;  // the family as the list names it
  std::string path;
  int index = 0;       // the face inside a collection file
  bool bold = false;   // the file itself is a bold face (else bold is emboldened when drawn)
};

// The rounded gothic of the playfield's text.
const std::vector<std::string>& PlayfieldFamilies();
// The proportional gothic of the panel captions and the group-size label.
const std::vector<std::string>& PanelFamilies();

// The first family of the list that is really there (fontconfig's own fallback to an unrelated
// face does not count), preferring its bold face when bold is asked for.
std::optional<FontFile> FindFont(const std::vector<std::string>& families, bool bold);

}  // namespace koromu
