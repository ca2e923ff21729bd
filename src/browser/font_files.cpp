// The browser's faces: the font files the page ships, which its script puts in the page's
// memory before the game starts (page/pre.js). They are regular faces, emboldened when drawn bold,
// as fontconfig has the window do with the same files.
#include <filesystem>

#include "sdl/font_lookup.h"

namespace koromu {

namespace {

struct PageFace {
  const char* family;  // as the game's lists name the face it stands for
  const char* path;
};

constexpr PageFace kPageFaces[] = {
    {"MotoyaLMaru", "/koromu/fonts/playfield.ttf"},
    {"IPAPGothic", "/koromu/fonts/panel.ttf"},
};

}  // namespace

std::optional<FontFile> FindFont(const std::vector<std::string>& families, bool) {
  for (const std::string& family : families)
    for (const PageFace& face : kPageFaces) {
      std::error_code error;
      if (family == face.family && std::filesystem::is_regular_file(face.path, error))
        return FontFile{family, face.path, 0, false};
    }
  return std::nullopt;
}

}  // namespace koromu
