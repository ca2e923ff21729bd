#pragma once
// Reads back a Standard MIDI File: its length in seconds, following the tempo map, and its notes.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace koromu::midi {

struct Note {
  uint64_t tick;
  int channel;  // 0-based: 9 is General MIDI percussion
  int key;
};

struct Summary {
  int format = 0;
  int tracks = 0;
  double seconds = 0;       // up to the last end-of-track
  std::vector<Note> notes;  // note-ons, track by track
};

// Nothing when the bytes are not a well-formed file.
inline std::optional<Summary> Read(const std::string& bytes) {
  size_t pos = 0;
  auto need = [&](size_t n) { return pos + n <= bytes.size(); };
  auto byte = [&] { return static_cast<uint8_t>(bytes[pos++]); };
  auto be = [&](int n) {
    uint32_t v = 0;
    while (n-- > 0) v = v << 8 | byte();
    return v;
  };
  auto varLen = [&]() -> std::optional<uint32_t> {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      if (!need(1)) return std::nullopt;
      const uint8_t b = byte();
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    return std::nullopt;
  };
  if (!need(14) || bytes.compare(0, 4, "MThd") != 0) return std::nullopt;
  pos = 4;
  const uint32_t headerLength = be(4);
  Summary summary;
  summary.format = static_cast<int>(be(2));
  const uint32_t trackCount = be(2);
  summary.tracks = static_cast<int>(trackCount);
  const uint32_t division = be(2);
  if (headerLength < 6 || trackCount == 0 || division == 0) return std::nullopt;
  pos = 8 + headerLength;
  std::map<uint64_t, uint32_t> tempos = {{0, 500000}};  // tick -> microseconds per quarter
  uint64_t lastTick = 0;
  for (uint32_t track = 0; track < trackCount; ++track) {
    if (!need(8) || bytes.compare(pos, 4, "MTrk") != 0) return std::nullopt;
    pos += 4;
    const uint32_t length = be(4);
    const size_t end = pos + length;
    if (end > bytes.size()) return std::nullopt;
    uint64_t tick = 0;
    uint8_t status = 0;
    while (pos < end) {
      const auto delta = varLen();
      if (!delta || !need(1)) return std::nullopt;
      tick += *delta;
      uint8_t kind = status;  // a data byte first reuses the last channel status
      if (static_cast<uint8_t>(bytes[pos]) & 0x80) {
        kind = byte();
        status = kind < 0xF0 ? kind : 0;  // meta and system events cancel running status
      }
      if (kind == 0xFF) {
        if (!need(1)) return std::nullopt;
        const uint8_t type = byte();
        const auto length = varLen();
        if (!length || !need(*length)) return std::nullopt;
        if (type == 0x51 && *length == 3) tempos[tick] = be(3);
        else pos += *length;
        if (type == 0x2F) break;
      } else if (kind == 0xF0 || kind == 0xF7) {
        const auto length = varLen();
        if (!length || !need(*length)) return std::nullopt;
        pos += *length;
      } else if (kind >= 0x80 && kind < 0xF0) {
        const size_t dataBytes = (kind & 0xE0) == 0xC0 ? 1 : 2;  // program change, channel pressure
        if (!need(dataBytes)) return std::nullopt;
        if ((kind & 0xF0) == 0x90 && bytes[pos + 1] != 0)
          summary.notes.push_back({tick, kind & 0x0F, static_cast<uint8_t>(bytes[pos])});
        pos += dataBytes;
      } else {
        return std::nullopt;  // running status with nothing to run on, or an unknown system event
      }
    }
    lastTick = std::max(lastTick, tick);
    pos = end;
  }
  if (division & 0x8000) {  // SMPTE frames and ticks per frame
    const int fps = -static_cast<int8_t>(division >> 8);
    if (fps <= 0 || (division & 0xFF) == 0) return std::nullopt;
    summary.seconds = static_cast<double>(lastTick) / (fps * (division & 0xFF));
    return summary;
  }
  for (auto it = tempos.begin(); it != tempos.end() && it->first < lastTick; ++it) {
    const auto next = std::next(it);
    const uint64_t until = next == tempos.end() ? lastTick : std::min(next->first, lastTick);
    summary.seconds += static_cast<double>(until - it->first) * it->second / 1e6 / division;
  }
  return summary;
}

}  // namespace koromu::midi
