/*
 * Generates five 20 x 20 wall textures from fixed colours and hashed speckles. PaintWall picks the
 * painter; the two stone walls share Stones and differ in their tables and colours, while the
 * other three fill the tile with Grain and lay Bevel frames over it. Noise is fed coordinates
 * within the tile, not on the sheet, so a texture comes out the same wherever it is placed.
 */
#include "tools/art/walls.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace koromu::art {
namespace {

// Has to equal TileSize in sheet.h, the spacing at which DrawTileSheet places the walls; a larger
// value would paint over the next tile.
constexpr int Size = 20;

// A fixed integer hash: the same speckles on every run.
uint32_t Noise(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

Rgba Shifted(Rgba c, int delta) {
  // Clamps as int before narrowing: 236 + 40 becomes 255 instead of wrapping to 20.
  auto channel = [delta](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + delta, 0, 255)); };
  return {channel(c.r), channel(c.g), channel(c.b), 255};
}

Rgba Grain(Rgba c, int x, int y, uint32_t seed, int spread) {
  // With spread 6 the hash modulo 13 gives 0..12, and so a shift of -6..6. The cast comes before
  // the subtraction to keep it signed.
  return Shifted(c, static_cast<int>(Noise(x, y, seed) % (2 * spread + 1)) - spread);
}

// A raised block: light on the top and left edges, dark on the bottom and right.
void Bevel(Image& image, int left, int top, int inset, int w, Rgba light, Rgba dark) {
  // At the top right and bottom left corners the last pass writes light over the dark of the
  // first, so of the four corners just the bottom right ends dark.
  for (int i = 0; i < w; ++i) {
    image.set(left + inset + i, top + inset, light);
    image.set(left + inset, top + inset + i, light);
    image.set(left + inset + i, top + inset + w - 1, dark);
    image.set(left + inset + w - 1, top + inset + i, dark);
  }
}

void GreyBlock(Image& image, int left, int top) {
  const Rgba stone{190, 190, 186, 255};
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) image.set(left + x, top + y, Grain(stone, x, y, 3, 6));
  Bevel(image, left, top, 0, Size, {236, 236, 232, 255}, {104, 104, 100, 255});
  Bevel(image, left, top, 1, Size - 2, {214, 214, 210, 255}, {146, 146, 142, 255});
  // Four sunken dimples: shadow inside the upper left, light inside the lower right.
  for (int dy : {5, 13})
    for (int dx : {5, 13}) {
      image.fill(left + dx, top + dy, 2, 2, {150, 150, 146, 255});
      image.fill(left + dx - 1, top + dy - 1, 3, 1, {118, 118, 114, 255});
      image.fill(left + dx - 1, top + dy - 1, 1, 3, {118, 118, 114, 255});
      image.fill(left + dx, top + dy + 2, 2, 1, {226, 226, 222, 255});
      image.fill(left + dx + 2, top + dy, 1, 3, {226, 226, 222, 255});
    }
}

struct Stone {
  double cx, cy, rx, ry;
  int shade;
};

// Rounded stones in mortar; the stones wrap around the tile so that walls join seamlessly.
void Stones(Image& image, int left, int top, std::span<const Stone> stones, Rgba mortar,
            Rgba base, Rgba moss, uint32_t seed) {
  // Tries nine copies of a stone, so a pixel in column 19 can belong to a stone centred at x = 2.
  // Where ellipses overlap, the earlier entry wins. The wrap also answers for the coordinates -1
  // and 20 that the edge shading below asks about.
  auto stoneAt = [&](int x, int y) -> const Stone* {
    for (const Stone& s : stones)
      for (int wy : {-Size, 0, Size})
        for (int wx : {-Size, 0, Size}) {
          const double dx = (x + 0.5 - s.cx - wx) / s.rx, dy = (y + 0.5 - s.cy - wy) / s.ry;
          if (dx * dx + dy * dy <= 1.0) return &s;
        }
    return nullptr;
  };
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const Stone* s = stoneAt(x, y);
      if (!s) {
        image.set(left + x, top + y, Grain(mortar, x, y, seed, 4));
        continue;
      }
      Rgba c = Shifted(base, s->shade);
      // Light where the upper left neighbour is mortar or another stone, else dark where the lower
      // right one is; a pixel with both gets the light.
      if (stoneAt(x - 1, y - 1) != s) c = Shifted(c, 40);
      else if (stoneAt(x + 1, y + 1) != s) c = Shifted(c, -45);
      c = Grain(c, x, y, seed, 8);
      // Zero alpha turns moss off. Otherwise about one stone pixel in five takes the moss colour
      // and loses its edge shading; separate seeds keep that choice from steering the grain.
      if (moss.a && Noise(x, y, seed + 1) % 5 == 0) c = Grain(moss, x, y, seed + 2, 20);
      image.set(left + x, top + y, c);
    }
  }
}

void GreenStones(Image& image, int left, int top) {
  static constexpr Stone stones[] = {{5, 4.5, 4.6, 3.8, 0},  {14.5, 3, 4.8, 3.6, -12},
                                     {10, 10.5, 5, 3.6, 8},  {2, 11, 2.8, 3.4, -6},
                                     {4.5, 16.5, 4.2, 3.2, 4}, {14.5, 16.5, 4.8, 3.4, -4},
                                     {18.5, 10, 2.4, 3.2, 10}};
  Stones(image, left, top, stones, {20, 52, 20, 255}, {70, 140, 56, 255}, {126, 196, 70, 255}, 11);
}

void BrownCobbles(Image& image, int left, int top) {
  static constexpr Stone cobbles[] = {{3.5, 3.5, 3.2, 3.0, 6},   {10, 3, 3.2, 2.8, -10},
                                      {16.5, 4, 3.2, 3.2, 0},    {6.5, 10, 3.2, 3.0, -4},
                                      {13.5, 10.5, 3.4, 3.0, 10}, {0, 10, 1.6, 2.6, 0},
                                      {3.5, 16.5, 3.2, 3.0, -8}, {10.5, 17, 3.4, 2.8, 4},
                                      {17, 16.5, 2.8, 3.0, -2}};
  Stones(image, left, top, cobbles, {44, 26, 12, 255}, {150, 98, 56, 255}, Clear, 23);
}

void OrangePattern(Image& image, int left, int top) {
  const Rgba base{246, 150, 96, 255}, line{206, 100, 56, 255}, dot{255, 208, 150, 255};
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      // Diamonds centred on the tile and on its corners, so neighbours continue the lattice.
      const int d = std::abs(2 * x + 1 - Size) + std::abs(2 * y + 1 - Size);
      Rgba c = base;
      // d is the sum of two odd numbers, so it is even and runs from 2 to 38. Lines fall on 8, 10,
      // 28 and 30: pixel (5, 9) has 9 + 1 = 10.
      if (d % 20 == 10 || d % 20 == 8) c = line;
      else if (d <= 3 || d >= 36) c = dot;
      image.set(left + x, top + y, Grain(c, x, y, 37, 5));
    }
  }
  Bevel(image, left, top, 0, Size, {255, 200, 160, 255}, {150, 70, 36, 255});
}

void BrownBlock(Image& image, int left, int top) {
  const Rgba brown{150, 96, 50, 255};
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) image.set(left + x, top + y, Grain(brown, x, y, 41, 5));
  Bevel(image, left, top, 0, Size, {206, 150, 92, 255}, {80, 48, 22, 255});
  Bevel(image, left, top, 1, Size - 2, {182, 124, 72, 255}, {106, 66, 32, 255});
  // The inset is lit the other way round: it is sunk into the block.
  for (int y = 6; y < 14; ++y)
    for (int x = 6; x < 14; ++x) image.set(left + x, top + y, Grain({128, 80, 40, 255}, x, y, 43, 4));
  Bevel(image, left, top, 5, 10, {90, 54, 24, 255}, {200, 144, 88, 255});
}

}  // namespace

void PaintWall(Image& image, int left, int top, int wall) {
  // Any other number paints nothing. A new texture needs a case here and a higher WallCount, which
  // bounds the loop in DrawTileSheet.
  switch (wall) {
    case 0: GreyBlock(image, left, top); break;
    case 1: GreenStones(image, left, top); break;
    case 2: OrangePattern(image, left, top); break;
    case 3: BrownBlock(image, left, top); break;
    case 4: BrownCobbles(image, left, top); break;
  }
}

}  // namespace koromu::art
