// The symbol art tells every colour from every other without its hue, where the plain art
// cannot: greyscale and the three full colour blindnesses, at the size each picture is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/tiles.h"
#include "tools/art/sheet.h"

namespace koromu::art {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
struct View {
  const char* name;
  Matrix matrix;
};
const View Views[] = {
    {"greyscale", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(uint8_t channel) {
  const double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Relative luminance as the viewer sees the pixel. A clear strip pixel counts as black: it is
// clear in every icon alike, so what lies behind it never tells two icons apart.
double Luminance(Rgba p, const View& view) {
  if (p.a == 0) return 0;
  const std::array<double, 3> rgb = {Linear(p.r), Linear(p.g), Linear(p.b)};
  std::array<double, 3> seen{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) seen[i] += view.matrix[i][j] * rgb[j];
    seen[i] = std::clamp(seen[i], 0.0, 1.0);
  }
  return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

// The measure, one for every pair: the share of the picture's pixels that fall on opposite sides
// of mid grey (CIE L* 50) in the two pictures. Clearly different means at least a twentieth.
constexpr double MidGrey = 0.1842;
constexpr double ClearlyDifferent = 0.05;

double ShareOnOppositeSides(const Image& a, const Image& b, const View& view) {
  int opposite = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      opposite += (Luminance(a.at(x, y), view) >= MidGrey) != (Luminance(b.at(x, y), view) >= MidGrey);
  return static_cast<double>(opposite) / (a.width() * a.height());
}

Image Cut(const Image& from, int left, int top, int width, int height) {
  Image cut(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cut.set(x, y, from.at(left + x, top + y));
  return cut;
}

// The eight pictures of one kind, colours 1..8, each at the size it is shown.
struct Kind {
  std::string name;
  std::vector<Image> pictures;
};

std::vector<Kind> KindsOf(Look look) {
  const Image sheet = DrawTileSheet(look), strip = DrawStrip(look);
  auto tile = [&sheet](int code) {
    return Cut(sheet, code % 16 * TileSize, code / 16 * TileSize, TileSize, TileSize);
  };
  Kind blobs{"unjoined blob", {}}, faces{"face", {}}, icons{"strip icon", {}};
  for (int colour = 1; colour <= 8; ++colour) {
    blobs.pictures.push_back(tile(BlobTile(colour)));
    faces.pictures.push_back(tile(FaceTile(colour)));
    icons.pictures.push_back(Cut(strip, (colour - 1) * 16, 0, 16, 14));
  }
  return {blobs, faces, icons};
}

// Every pair of one kind that does not differ clearly, as "a and b in view".
std::vector<std::string> AlikePairs(const Kind& kind) {
  std::vector<std::string> alike;
  for (const View& view : Views)
    for (int a = 0; a < 8; ++a)
      for (int b = a + 1; b < 8; ++b)
        if (ShareOnOppositeSides(kind.pictures[a], kind.pictures[b], view) < ClearlyDifferent)
          alike.push_back(std::to_string(a + 1) + " and " + std::to_string(b + 1) + " in " + view.name);
  return alike;
}

TEST(ArtLegibility, PlainArtLeavesColoursAlikeSoTheMeasureSeesTheNeed) {
  for (const Kind& kind : KindsOf(Look::Plain)) {
    const std::vector<std::string> alike = AlikePairs(kind);
    // Red and magenta bodies are equally light; red darkens to the blue's level without red cones.
    for (const char* pair : {"1 and 6 in greyscale", "1 and 2 in protanopia"})
      EXPECT_NE(std::find(alike.begin(), alike.end(), pair), alike.end()) << kind.name << ": " << pair;
  }
}

TEST(ArtLegibility, EveryPairOfSymbolArtDiffersClearlyInEveryView) {
  for (const Kind& kind : KindsOf(Look::Symbols))
    EXPECT_EQ(AlikePairs(kind), std::vector<std::string>{}) << kind.name;
}

}  // namespace
}  // namespace koromu::art
