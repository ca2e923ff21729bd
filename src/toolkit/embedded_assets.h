#pragma once
#include <cstddef>

namespace koromu {

// The PNG files of assets/, built into the program; the list ends with a null name.
struct EmbeddedAsset {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

extern const EmbeddedAsset kEmbeddedAssets[];

}  // namespace koromu
