/*
 * Collects MIDI events in any order and turns them into bytes only when the file is built. The
 * note, program, controller and meta calls each store a finished message with its absolute tick;
 * chunk() sorts them, converts ticks to the deltas the format wants and closes the track. File()
 * puts the header in front and joins the chunks.
 */
#pragma once
// A small writer of Standard MIDI Files, format 1.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace koromu::midi {

class Track {
 public:
  // Note-offs sort before note-ons at the same tick, so repeated notes restrike cleanly.
  void note(int channel, uint32_t tick, uint32_t length, int key, int velocity) {
    // The second argument ranks events at one tick, 0 before 1. A length of 0 would put the off
    // ahead of its own on, so lengths start at 1.
    add(tick + length, 0, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
    add(tick, 1, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
  }
  void program(int channel, int number, uint32_t tick = 0) {
    add(tick, 1, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(number)});
  }
  void controller(int channel, int number, int value, uint32_t tick = 0) {
    add(tick, 1, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(number), static_cast<uint8_t>(value)});
  }
  void name(const std::string& text) { meta(0, 0x03, {text.begin(), text.end()}); }
  void tempo(uint32_t microsPerQuarter, uint32_t tick = 0) {
    // Three bytes, high one first: 500000 becomes 07 A1 20. Values above 0xFFFFFF lose their top
    // bits.
    meta(tick, 0x51, {static_cast<uint8_t>(microsPerQuarter >> 16), static_cast<uint8_t>(microsPerQuarter >> 8),
                   static_cast<uint8_t>(microsPerQuarter)});
  }
  void timeSignature(int numerator, int denominatorPower) {
    // The denominator is given as a power of two, so 6/8 is 6 and 3.
    meta(0, 0x58, {static_cast<uint8_t>(numerator), static_cast<uint8_t>(denominatorPower), 24, 8});
  }
  // The track ends at this tick (or later, if an event lies later).
  void endAt(uint32_t tick) { end_ = tick; }

  // The MTrk chunk.
  std::string chunk() const {
    // Sorting a copy leaves the track unchanged, so chunk() can be called again or after more
    // events.
    std::vector<Event> sorted = events_;
    // Stable, so events equal in tick and order keep the order they were added in: a program
    // change at a note's tick must be added before that note.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::string body;
    uint32_t now = 0;
    for (const Event& e : sorted) {
      putVarLen(body, e.tick - now);
      now = e.tick;
      body.append(e.bytes.begin(), e.bytes.end());
    }
    // With the last event at 960 and end_ at 1920 the delta is 960; with end_ at 480 it is 0,
    // never negative.
    putVarLen(body, std::max(now, end_) - now);
    // The explicit length keeps the final zero byte, where a plain C string would end.
    body += std::string("\xFF\x2F\x00", 3);
    return "MTrk" + be32(static_cast<uint32_t>(body.size())) + body;
  }

  static std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  }

 private:
  struct Event {
    uint32_t tick;
    int order;
    std::vector<uint8_t> bytes;
  };
  void add(uint32_t tick, int order, std::vector<uint8_t> bytes) { events_.push_back({tick, order, std::move(bytes)}); }
  void meta(uint32_t tick, uint8_t type, std::vector<uint8_t> data) {
    std::vector<uint8_t> bytes = {0xFF, type};
    std::string len;
    putVarLen(len, static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), len.begin(), len.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    add(tick, 1, std::move(bytes));
  }
  // Splits the value into groups of 7 bits, lowest first, and writes them in reverse with the high
  // bit set on all but the last: 200 becomes 81 48. Zero still writes one byte, and five groups
  // hold any 32-bit value.
  static void putVarLen(std::string& out, uint32_t value) {
    char groups[5];
    int n = 0;
    do {
      groups[n++] = static_cast<char>(value & 0x7F);
      value >>= 7;
    } while (value);
    while (n-- > 0) out.push_back(static_cast<char>(groups[n] | (n ? 0x80 : 0)));
  }

  std::vector<Event> events_;
  uint32_t end_ = 0;
};

// The whole file: header chunk (format 1) and the tracks in order.
inline std::string File(const std::vector<Track>& tracks, uint16_t ticksPerQuarter) {
  std::string out = "MThd" + Track::be32(6);
  // These three 16-bit fields make up the 6 bytes announced above.
  for (uint16_t v : {uint16_t{1}, static_cast<uint16_t>(tracks.size()), ticksPerQuarter}) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xFF));
  }
  for (const Track& t : tracks) out += t.chunk();
  return out;
}

}  // namespace koromu::midi
