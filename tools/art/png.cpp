/*
 * Turns an Image into a complete PNG in memory. EncodePng lays out the pixel rows, StoredZlib
 * wraps them without compressing, and PutChunk frames each part with its length and CRC. PNG and
 * zlib numbers go out big-endian through PutBigEndian, while the deflate block lengths are
 * little-endian and written byte by byte.
 */
#include "tools/art/png.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace koromu::art {
namespace {

// Works out the effect of each byte value bit by bit, so Crc32 needs one lookup per byte. The
// polynomial is in reflected form, hence the right shifts.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers type and data but not the length.
  const size_t typeStart = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(std::span(out).subspan(typeStart)));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> StoredZlib(std::span<const uint8_t> raw) {
  // The largest length a stored block's 16-bit field can hold.
  constexpr size_t MaxBlock = 65535;
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t pos = 0;
  // Runs at least once, so empty input still gets a final block. 70000 bytes become blocks of
  // 65535 and 4465, the second marked last.
  do {
    const size_t len = std::min(MaxBlock, raw.size() - pos);
    const bool last = pos + len == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(len));
    out.push_back(static_cast<uint8_t>(len >> 8));
    // The format requires the length's complement after the length as a check.
    out.push_back(static_cast<uint8_t>(~len));
    out.push_back(static_cast<uint8_t>(~len >> 8));
    out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + len);
    pos += len;
  } while (pos < raw.size());
  PutBigEndian(out, Adler32(raw));
  return out;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  // Undoes the complement of an earlier result, so passing that result as crc continues it over
  // more bytes.
  crc = ~crc;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    // Reducing at every step keeps both sums below 65521, so they cannot overflow and each fits
    // its 16-bit half.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(const Image& image, bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(image.height()) * (1 + image.width() * channels));
  for (int y = 0; y < image.height(); ++y) {
    raw.push_back(0);  // filter type None
    for (int x = 0; x < image.width(); ++x) {
      const Rgba p = image.at(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b});
      if (withAlpha) raw.push_back(p.a);
    }
  }

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.width()));
  PutBigEndian(header, static_cast<uint32_t>(image.height()));
  // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then standard compression and filtering, no
  // interlacing.
  header.insert(header.end(), {8, static_cast<uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace koromu::art
