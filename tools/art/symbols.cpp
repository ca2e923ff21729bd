#include "tools/art/symbols.h"

#include <array>

namespace koromu::art {
namespace {

constexpr int Size = 8;
using Bitmap = std::array<const char*, Size>;

// Colours 1..8, drawn by hand: heart, hollow square, cross, chequer, ring, triangle, X, upper half.
// Shapes of one ink differ in at least half of their 64 pixels, so none reads as another without hue.
constexpr Bitmap Bitmaps[] = {
    {".##..##.", "########", "########", "########", ".######.", "..####..", "...##...", "........"},
    {"########", "########", "##....##", "##....##", "##....##", "##....##", "########", "########"},
    {"...##...", "...##...", "...##...", "########", "########", "...##...", "...##...", "...##..."},
    {"##..##..", "##..##..", "..##..##", "..##..##", "##..##..", "##..##..", "..##..##", "..##..##"},
    {"..####..", ".######.", "##....##", "##....##", "##....##", "##....##", ".######.", "..####.."},
    {"...##...", "...##...", "..####..", "..####..", ".######.", ".######.", "########", "########"},
    {"##....##", ".##..##.", "..####..", "...##...", "...##...", "..####..", ".##..##.", "##....##"},
    {"########", "########", "########", "########", "........", "........", "........", "........"},
};

bool Inked(const Bitmap& bitmap, int x, int y) {
  return x >= 0 && y >= 0 && x < Size && y < Size && bitmap[y][x] == '#';
}

// Red, blue and magenta are dark under every colour vision; the other five stay light.
bool TakesWhiteInk(int colour) { return colour == 1 || colour == 2 || colour == 6; }

constexpr Rgba DarkInk{28, 20, 36, 255};  // not the background's black: no hole in the blob

}  // namespace

void PaintSymbol(Image& image, int cx, int cy, int colour) {
  const Bitmap& bitmap = Bitmaps[colour - 1];
  const Rgba ink = TakesWhiteInk(colour) ? White : DarkInk;
  const Rgba edge = TakesWhiteInk(colour) ? DarkInk : White;
  const int left = cx - Size / 2, top = cy - Size / 2;
  for (int y = -1; y <= Size; ++y)
    for (int x = -1; x <= Size; ++x) {
      if (Inked(bitmap, x, y)) {
        image.set(left + x, top + y, ink);
      } else if (Inked(bitmap, x + 1, y) || Inked(bitmap, x - 1, y) || Inked(bitmap, x, y + 1) ||
                 Inked(bitmap, x, y - 1)) {
        image.set(left + x, top + y, edge);
      }
    }
}

}  // namespace koromu::art
