#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "tools/art/image.h"

namespace koromu::art {

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> bytes);

// 8-bit RGBA, or RGB when the image is opaque and withAlpha is false. The zlib stream uses
// stored blocks only, so the bytes depend on nothing but the pixels.
std::vector<uint8_t> EncodePng(const Image& image, bool withAlpha);

}  // namespace koromu::art
