#pragma once
// Paths as the game holds them, UTF-8 text, and as the standard library's filesystem takes them.
// A plain std::string would be read in the system's code page on Windows, which is not UTF-8.
#include <filesystem>
#include <string>

namespace koromu {

inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace koromu
