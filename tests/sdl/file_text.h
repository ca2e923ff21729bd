#pragma once
// A whole file as the tests look at it; "" when it cannot be read.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace koromu {

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace koromu
