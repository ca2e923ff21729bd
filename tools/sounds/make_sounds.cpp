// Writes the game's five sound effects, OUTDIR/Mofu0.wav .. Mofu4.wav, synthesised from
// nothing but the formulas below (same bytes on every run).
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "formats/wave_writer.h"

namespace {

constexpr uint32_t kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A voice: the sample value in [-1, 1] at time t (seconds), given the running phase.
struct Voice {
  double seconds;
  std::function<double(double t)> frequency;  // Hz at time t
  std::function<double(double t)> envelope;   // loudness at time t
  double noise = 0.0;                         // share of white noise mixed in
};

// Deterministic noise: a 32-bit linear congruential generator.
class Noise {
 public:
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  uint32_t state_ = 12345u;
};

std::vector<int16_t> Render(const Voice& voice) {
  std::vector<int16_t> samples;
  Noise noise;
  double phase = 0.0, smoothNoise = 0.0;
  const int count = static_cast<int>(voice.seconds * kRate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * voice.frequency(t) / kRate;
    smoothNoise += 0.35 * (noise.next() - smoothNoise);  // a gentle low-pass keeps the hiss soft
    const double tone = std::sin(phase) * (1.0 - voice.noise) + smoothNoise * voice.noise;
    // A 3 ms fade at both ends so no effect clicks.
    const double edge = std::fmin(1.0, std::fmin(t, voice.seconds - t) / 0.003);
    samples.push_back(static_cast<int16_t>(std::lround(20000.0 * voice.envelope(t) * edge * tone)));
  }
  return samples;
}

std::vector<Voice> Effects() {
  return {
      // 0: menu and command blip, short and bright.
      {0.06, [](double) { return 1175.0; }, [](double t) { return std::exp(-t * 40.0); }},
      // 1: rotation swish, soft noise over a rising whistle.
      {0.12, [](double t) { return 700.0 + 9000.0 * t; },
       [](double t) { return std::sin(kPi * t / 0.12) * 0.8; }, 0.7},
      // 2: landing thud, a low tone that drops in pitch.
      {0.14, [](double t) { return 140.0 - 300.0 * t; }, [](double t) { return std::exp(-t * 22.0); }},
      // 3: vanish pop, a quick upward bubble.
      {0.16, [](double t) { return 520.0 * std::pow(2.0, t * 14.0) + 60.0 * std::sin(2 * kPi * 30.0 * t); },
       [](double t) { return std::exp(-t * 12.0); }},
      // 4: game-over fall, a long wobbling slide down.
      {1.0, [](double t) { return 900.0 * std::pow(2.0, -t * 3.0) * (1.0 + 0.04 * std::sin(2 * kPi * 7.0 * t)); },
       [](double t) { return 0.9 * (1.0 - t); }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sounds OUTDIR\n";
    return 2;
  }
  const std::vector<Voice> effects = Effects();
  for (size_t n = 0; n < effects.size(); ++n) {
    const std::string path = std::string(argv[1]) + "/Mofu" + std::to_string(n) + ".wav";
    std::ofstream file(path, std::ios::binary);
    file << koromu::wave::MonoPcm16(Render(effects[n]), kRate);
    if (!file) {
      std::cerr << "make_sounds: cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
