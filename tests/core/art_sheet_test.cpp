// The generated pixel art: the PNG writer, the tile sheet's layout and colours, seamless links.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "game/tiles.h"
#include "tools/art/blob.h"
#include "tools/art/png.h"
#include "tools/art/sheet.h"

namespace koromu::art {
namespace {

// A view without a copy, so the text must outlive it, as the string literals used here do.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(ArtPng, ChecksumsMatchTheirPublishedCheckValues) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
  // Adler-32 starts its low sum at 1 and its high sum at 0, so no input at all gives 1.
  EXPECT_EQ(Adler32({}), 1u);
}

// Reading through at() makes a truncated file throw, which fails the test, instead of reading past
// the end.
uint32_t ReadBigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes.at(at)} << 24) | (uint32_t{bytes.at(at + 1)} << 16) |
         (uint32_t{bytes.at(at + 2)} << 8) | bytes.at(at + 3);
}

struct DecodedPng {
  uint32_t width = 0, height = 0;
  // Stays -1 when no IHDR chunk is found, which matches no PNG colour type.
  int colourType = -1;
  std::vector<uint8_t> raw;  // the filtered scanlines
};

// Walks the chunks, checking every CRC, and unpacks the stored deflate blocks.
DecodedPng DecodeStored(const std::vector<uint8_t>& png) {
  DecodedPng out;
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
  std::vector<uint8_t> zlib;
  std::string lastType;
  // A chunk is a length, a type, the body and a CRC, of 4, 4, length and 4 bytes. An IHDR at 8
  // with 13 body bytes has its CRC at 29, and the next chunk starts at 33.
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = ReadBigEndian(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The CRC covers the type and the body but not the length field, hence the start at 4 and the
    // 4 extra bytes.
    const auto body = std::span(png).subspan(at + 4, length + 4);
    EXPECT_EQ(ReadBigEndian(png, at + 8 + length), Crc32(body)) << type;
    if (type == "IHDR") {
      out.width = ReadBigEndian(png, at + 8);
      out.height = ReadBigEndian(png, at + 12);
      EXPECT_EQ(png[at + 16], 8);  // bit depth
      out.colourType = png[at + 17];
    } else if (type == "IDAT") {
      // The zlib stream may be split over several IDAT chunks at any byte, so the bodies are
      // joined before it is read.
      zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    }
    lastType = type;
    at += 12 + length;
  }
  EXPECT_EQ(lastType, "IEND");
  // The two header bytes, read as one big-endian number, must be a multiple of 31: 0x78 0x01 is
  // 30721, or 31 times 991.
  EXPECT_EQ(((zlib.at(0) << 8) | zlib.at(1)) % 31, 0);  // zlib header check bits
  size_t at = 2;
  bool last = false;
  while (!last) {
    // Bit 0 marks the final block, and the next two bits give the type, 0 for stored. If no block
    // is marked final, at() throws at the end of the stream and the loop cannot run on.
    last = zlib.at(at) & 1;
    EXPECT_EQ(zlib.at(at) >> 1, 0) << "only stored blocks";
    const unsigned len = zlib.at(at + 1) | (zlib.at(at + 2) << 8);
    const unsigned nlen = zlib.at(at + 3) | (zlib.at(at + 4) << 8);
    // A stored block gives its length twice, the second time with all bits inverted: 5 goes with
    // 0xFFFA.
    EXPECT_EQ(len ^ 0xFFFFu, nlen);
    out.raw.insert(out.raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + len);
    // One header byte and two 2-byte lengths come before the data.
    at += 5 + len;
  }
  // The checksum is of the unpacked bytes and is big-endian, while the block lengths above are
  // little-endian.
  EXPECT_EQ(ReadBigEndian(zlib, at), Adler32(out.raw));
  EXPECT_EQ(at + 4, zlib.size());
  return out;
}

TEST(ArtPng, StoredStreamHoldsEveryPixelAcrossSeveralBlocks) {
  // 200 x 100 RGBA is more than one 65535-byte stored block.
  Image image(200, 100);
  // The four channels vary in different ways, so a swapped channel or a shifted row shows up. The
  // sum x + y reaches 298 and wraps after 255.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      image.set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y),
                       static_cast<uint8_t>(x + y)});
  // With alpha, 100 rows of 801 bytes make 80100, which needs at least two blocks. Without it, 100
  // rows of 601 make 60100, which fits in one.
  for (bool alpha : {true, false}) {
    const DecodedPng png = DecodeStored(EncodePng(image, alpha));
    const size_t channels = alpha ? 4 : 3;
    ASSERT_EQ(png.width, 200u);
    ASSERT_EQ(png.height, 100u);
    // PNG colour type 6 is RGB with alpha, 2 is RGB alone.
    EXPECT_EQ(png.colourType, alpha ? 6 : 2);
    // Each row has one filter byte before its pixels. This is an assertion because the loops below
    // index raw without a check.
    ASSERT_EQ(png.raw.size(), 100 * (1 + 200 * channels));
    for (int y = 0; y < 100; ++y) {
      const size_t row = y * (1 + 200 * channels);
      // Filter 0 leaves the bytes as they are, so they can be compared with the pixels directly.
      EXPECT_EQ(png.raw[row], 0) << "filter of row " << y;
      for (int x = 0; x < 200; ++x) {
        const uint8_t* p = &png.raw[row + 1 + x * channels];
        const Rgba want = image.at(x, y);
        // Without an alpha channel the wanted alpha is filled in, so that only the colours are
        // compared.
        ASSERT_EQ((Rgba{p[0], p[1], p[2], static_cast<uint8_t>(alpha ? p[3] : want.a)}), want) << x << "," << y;
      }
    }
  }
}

// --- The tile sheet ---------------------------------------------------------------------

class ArtSheet : public ::testing::Test {
 protected:
  // The sheet is drawn at the first call and then shared by every test of the fixture and of those
  // derived from it.
  static const Image& Sheet() {
    static const Image sheet = DrawTileSheet();
    return sheet;
  }
  // Tiles are numbered along rows of 16: code 35 is column 3 of row 2, so its corner is at 60,40.
  static Rgba Pixel(int code, int x, int y) {
    return Sheet().at(code % 16 * TileSize + x, code / 16 * TileSize + y);
  }
  static std::vector<Rgba> TilePixels(int code) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < TileSize; ++y)
      for (int x = 0; x < TileSize; ++x) pixels.push_back(Pixel(code, x, y));
    return pixels;
  }
  static int Count(int code, Rgba colour) {
    int n = 0;
    for (Rgba p : TilePixels(code)) n += p == colour;
    return n;
  }
  // Counts every pixel that is not exactly Black, the dark rim included.
  static int Lit(int code) { return TileSize * TileSize - Count(code, Black); }
  // The tile's pixels along one edge, in order: 1 right, 2 bottom, 4 left, 8 top.
  static std::vector<Rgba> Edge(int code, int side) {
    std::vector<Rgba> edge;
    // For a side edge i runs down, for the top or bottom it runs right. Opposite edges are thus
    // listed in the same order and can be compared directly.
    for (int i = 0; i < TileSize; ++i) {
      const int last = TileSize - 1;
      const int x = side == LinkRight ? last : side == LinkLeft ? 0 : i;
      const int y = side == LinkDown ? last : side == LinkUp ? 0 : i;
      edge.push_back(Pixel(code, x, y));
    }
    return edge;
  }
};

TEST_F(ArtSheet, IsAnOpaqueSixteenByNineGridOfTwentyPixelTiles) {
  ASSERT_EQ(Sheet().width(), 320);
  ASSERT_EQ(Sheet().height(), 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(Sheet().at(x, y).a, 255) << x << "," << y;
}

TEST_F(ArtSheet, EmptyAndGapAreBlackAndGarbageIsAWhiteRingAroundBlack) {
  // 400 is the whole tile, 20 by 20.
  EXPECT_EQ(Count(TileEmpty, Black), 400);
  EXPECT_EQ(Count(TileGap, Black), 400);
  EXPECT_GT(Count(TileGarbage, White), 30);
  EXPECT_EQ(Pixel(TileGarbage, 10, 10), Black) << "the bubble is clear";
  // No pixel is lit on any edge, so garbage cannot look joined to its neighbours.
  for (int side : {LinkRight, LinkDown, LinkLeft, LinkUp})
    for (Rgba p : Edge(TileGarbage, side)) EXPECT_EQ(p, Black);
}

TEST_F(ArtSheet, FiveDistinctWallTexturesFillTheirTiles) {
  for (int a = TileFirstWall; a < TileFirstFace; ++a) {
    EXPECT_EQ(Count(a, Black), 0) << "wall " << a;
    // Starting b after a compares each pair of walls once.
    for (int b = a + 1; b < TileFirstFace; ++b) EXPECT_NE(TilePixels(a), TilePixels(b)) << a << " vs " << b;
  }
}

TEST_F(ArtSheet, BodyColoursAreExactlyTheTable) {
  // The colours are written out here and not taken from BodyColour, so a change to the palette
  // fails this test.
  const std::array<Rgba, 8> table = {{{255, 0, 0, 255},   {0, 0, 255, 255},   {0, 219, 0, 255},
                                      {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
                                      {255, 146, 85, 255}, {182, 182, 170, 255}}};
  for (int colour = 1; colour <= 8; ++colour) {
    const Rgba body = table[colour - 1];
    EXPECT_EQ(Pixel(FaceTile(colour), 10, 5), body) << "face of colour " << colour;
    // Adding a link mask to a colour's first blob tile gives the tile with those links. The centre
    // must keep the body colour whatever the links are.
    for (int mask = 0; mask < 16; ++mask) {
      EXPECT_EQ(Pixel(BlobTile(colour) + mask, 10, 10), body) << colour << "/" << mask;
      EXPECT_GT(Count(BlobTile(colour) + mask, body), 80) << colour << "/" << mask;
    }
  }
}

// A plain sum of the channels, enough to put the tones of one colour in order; it does not weigh
// them as the eye does.
int Brightness(Rgba c) { return c.r + c.g + c.b; }

TEST_F(ArtSheet, EveryBlobHasItsRimShadeAndWhiteHighlight) {
  for (int colour = 1; colour <= 8; ++colour) {
    const Tones tones = TonesOf(BodyColour(colour));
    EXPECT_LT(Brightness(tones.rim), Brightness(tones.shade));
    EXPECT_LT(Brightness(tones.shade), Brightness(tones.body));
    EXPECT_GT(Brightness(tones.rim), 0) << "the rim must stand out from the black";
    // Masks 0 and 15 are the two extremes, no link and all four.
    for (int code : {BlobTile(colour) + 0, BlobTile(colour) + 15, FaceTile(colour) + 0}) {
      EXPECT_GT(Count(code, tones.rim), 20) << code;
      EXPECT_GT(Count(code, tones.shade), 10) << code;
      EXPECT_GT(Count(code, White), 0) << code;
    }
  }
}

TEST_F(ArtSheet, FacesAreLargerUnlinkedBlobsWithPupils) {
  for (int colour = 1; colour <= 8; ++colour) {
    const int face = FaceTile(colour);
    // Compared with the blob of mask 0, which has no bridges to add to its lit pixels.
    EXPECT_GT(Lit(face), Lit(BlobTile(colour))) << colour;
    for (int side : {LinkRight, LinkDown, LinkLeft, LinkUp})
      for (Rgba p : Edge(face, side)) EXPECT_EQ(p, Black) << colour;
    // A pupil: black pixels with white on both sides within the row.
    int pupils = 0;
    // A run of black counts once, at the pixel whose left neighbour is white, so a pupil can add
    // one for each row it covers.
    for (int y = 0; y < TileSize; ++y)
      for (int x = 1; x + 1 < TileSize; ++x)
        pupils += Pixel(face, x, y) == Black && Pixel(face, x - 1, y) == White ? 1 : 0;
    EXPECT_GE(pupils, 2) << colour;
  }
}

// 16 masks make 120 pairs for each colour, and a single differing pixel is enough to tell two
// apart.
TEST_F(ArtSheet, EachOfTheSixteenMasksLooksDifferent) {
  for (int colour = 1; colour <= 8; ++colour)
    for (int a = 0; a < 16; ++a)
      for (int b = a + 1; b < 16; ++b)
        EXPECT_NE(TilePixels(BlobTile(colour) + a), TilePixels(BlobTile(colour) + b))
            << colour << ": " << a << " vs " << b;
}

TEST_F(ArtSheet, BridgesReachTheEdgeMiddleOnlyWhereLinked) {
  for (int colour = 1; colour <= 8; ++colour)
    for (int mask = 0; mask < 16; ++mask)
      for (int side : {LinkRight, LinkDown, LinkLeft, LinkUp}) {
        const auto edge = Edge(BlobTile(colour) + mask, side);
        int lit = 0;
        for (Rgba p : edge) lit += p != Black;
        // Each side is one bit of the mask. Mask 5 links right and left, so those two edges must
        // be lit and the bottom and top must be black.
        if (mask & side) {
          EXPECT_EQ(lit, 8) << colour << "/" << mask << " side " << side;
          // Body colour right up to the edge: no dark seam where two bridges meet.
          EXPECT_EQ(edge[9], BodyColour(colour));
          // Pixels 9 and 10 are the two in the middle of an edge of 20.
          EXPECT_EQ(edge[10], BodyColour(colour));
        } else {
          EXPECT_EQ(lit, 0) << colour << "/" << mask << " side " << side;
        }
      }
}

TEST_F(ArtSheet, LinkedNeighboursMatchPixelForPixelAcrossTheirSharedEdge) {
  for (int colour = 1; colour <= 8; ++colour)
    for (int a = 0; a < 16; ++a)
      for (int b = 0; b < 16; ++b) {
        const int first = BlobTile(colour) + a, second = BlobTile(colour) + b;
        // The first tile stands to the left of the second. Only pairs that link towards each other
        // share a bridge, so others, such as a = 1 with b = 1, are passed over.
        if ((a & LinkRight) && (b & LinkLeft)) {
          EXPECT_EQ(Edge(first, LinkRight), Edge(second, LinkLeft)) << colour << ": " << a << "|" << b;
        }
        if ((a & LinkDown) && (b & LinkUp)) {
          EXPECT_EQ(Edge(first, LinkDown), Edge(second, LinkUp)) << colour << ": " << a << "/" << b;
        }
      }
}

// Lays out a small board the way the game links it and counts the separate shapes on it.
class ArtBoard : public ArtSheet {
 protected:
  // A digit in rows is a colour and a dot is an empty cell. There must be at least one row, and
  // all must be as long as the first, which sets the width.
  static Image Render(const std::vector<std::string>& rows, const Image& sheet) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    // Cells outside the board count as empty, so the links below can be asked for at the border
    // without a check.
    auto colour = [&](int x, int y) {
      return x < 0 || y < 0 || x >= w || y >= h || rows[y][x] == '.' ? 0 : rows[y][x] - '0';
    };
    Image board(w * TileSize, h * TileSize, Black);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int c = colour(x, y);
        if (!c) continue;
        // The top left cell of the ring in the cases below has its own colour to the right and
        // below, which gives mask 1 + 2 = 3.
        int mask = 0;
        if (colour(x + 1, y) == c) mask |= LinkRight;
        if (colour(x, y + 1) == c) mask |= LinkDown;
        if (colour(x - 1, y) == c) mask |= LinkLeft;
        if (colour(x, y - 1) == c) mask |= LinkUp;
        // Row c of the sheet holds the sixteen linked forms of colour c, with the mask as the
        // column: colour 2 with mask 3 is copied from 60,40.
        for (int ty = 0; ty < TileSize; ++ty)
          for (int tx = 0; tx < TileSize; ++tx)
            board.set(x * TileSize + tx, y * TileSize + ty,
                      sheet.at(mask * TileSize + tx, c * TileSize + ty));
      }
    return board;
  }
  // 4-connected areas of non-black pixels.
  static int Shapes(const Image& image) {
    std::vector<char> seen(static_cast<size_t>(image.width()) * image.height());
    int shapes = 0;
    for (int y0 = 0; y0 < image.height(); ++y0)
      for (int x0 = 0; x0 < image.width(); ++x0) {
        // Each lit pixel not yet reached starts a new shape, and the fill below then marks all of
        // that shape.
        if (seen[y0 * image.width() + x0] || image.at(x0, y0) == Black) continue;
        ++shapes;
        std::vector<std::pair<int, int>> stack = {{x0, y0}};
        // Pixels are marked when they are pushed, not when they are popped, so none gets onto the
        // stack twice.
        seen[y0 * image.width() + x0] = 1;
        while (!stack.empty()) {
          const auto [x, y] = stack.back();
          stack.pop_back();
          // Pixels that touch only at a corner are not neighbours and count as separate shapes.
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            // The bounds are checked first, since the two tests after it read at that position.
            if (!image.contains(nx, ny) || seen[ny * image.width() + nx] || image.at(nx, ny) == Black) continue;
            seen[ny * image.width() + nx] = 1;
            stack.push_back({nx, ny});
          }
        }
      }
    return shapes;
  }
};

TEST_F(ArtBoard, EachLinkedGroupReadsAsOneShapeAtOneAndTwoTimesWithOrWithoutSymbols) {
  struct Case {
    std::vector<std::string> rows;
    int groups;
  };
  // In the last case the row of 5s and the row of 6s are one group each, and 7 and 8 have two
  // separate pairs each, which makes 6.
  const Case cases[] = {
      {{"11"}, 1},
      {{"1", "1"}, 1},
      {{"12"}, 2},                              // different colours never join
      {{"1.1"}, 2},                             // a gap keeps them apart
      {{"111", "1.1", "111"}, 1},               // a ring
      {{"1122", "1.22", "3344", "3.44"}, 4},    // touching groups of four colours
      {{"55555555", "66666666", "77887788"}, 6},
  };
  static const Image symbols = DrawTileSheet(Look::Symbols);
  for (const Image* sheet : {&Sheet(), &symbols})
    for (const Case& c : cases) {
      const Image board = Render(c.rows, *sheet);
      const char* look = sheet == &symbols ? " with symbols" : "";
      EXPECT_EQ(Shapes(board), c.groups) << c.rows[0] << look;
      // Doubling the pixels must neither join two shapes nor split one.
      EXPECT_EQ(Shapes(board.scaled(2)), c.groups) << c.rows[0] << " at 2x" << look;
    }
}

// --- The symbol art ------------------------------------------------------------------------

// Where the symbol sheet may differ from the plain one: inside the round body of a blob or face,
// within its rim. So walls, garbage, the empty tiles, rims and bridges are the plain art's.
TEST(ArtSymbols, SheetDiffersOnlyInsideTheRoundBodyOfEachBlobAndFace) {
  const Image plain = DrawTileSheet(), symbols = DrawTileSheet(Look::Symbols);
  // One counter for each tile of the 16 by 9 sheet.
  std::array<int, 144> changed{};
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.at(x, y) == symbols.at(x, y)) continue;
      // Turns a sheet position back into a tile and a place in it: 65,43 is tile 35 at 5,3.
      const int code = y / TileSize * 16 + x / TileSize, tx = x % TileSize, ty = y % TileSize;
      ++changed[code];
      EXPECT_GE(code, TileFirstFace) << "tile " << code;
      const double insideRim = (code < 16 ? 8.9 : 7.8) - 1;  // face and blob radius
      // Measured from the pixel's middle to the tile's centre at 10,10. At 17,10 the distance is
      // about 7.52, which is inside a face's limit of 7.9 but outside a blob's of 6.8.
      EXPECT_LT(std::hypot(tx + 0.5 - 10, ty + 0.5 - 10), insideRim) << "tile " << code << " at " << tx << "," << ty;
    }
  // Asks for changes in every single face and blob, so one colour or mask left without its symbol
  // fails.
  for (int code = TileFirstFace; code < 144; ++code) EXPECT_GT(changed[code], 20) << "tile " << code;
}

TEST(ArtSymbols, StripKeepsItsOutlinesAndMarksEveryIcon) {
  const Image plain = DrawStrip(), symbols = DrawStrip(Look::Symbols);
  // The loops read both strips at the same positions, so the sizes must agree before they start.
  ASSERT_EQ(symbols.width(), plain.width());
  ASSERT_EQ(symbols.height(), plain.height());
  std::array<int, 8> changed{};
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      // Equal alpha at every pixel means that the symbols neither grow nor cut the icons'
      // outlines.
      EXPECT_EQ(symbols.at(x, y).a, plain.at(x, y).a) << x << "," << y;
      if (plain.at(x, y) != symbols.at(x, y)) ++changed[x / 16];
    }
  for (int icon = 0; icon < 8; ++icon) EXPECT_GT(changed[icon], 20) << "icon " << icon + 1;
}

// --- The strip and the icon ---------------------------------------------------------------

TEST(ArtStrip, EightFacesInColourOrderOnTransparency) {
  const Image strip = DrawStrip();
  // Eight cells of 16 pixels.
  ASSERT_EQ(strip.width(), 128);
  ASSERT_EQ(strip.height(), 14);
  for (int colour = 1; colour <= 8; ++colour) {
    const int left = (colour - 1) * 16;
    int body = 0, white = 0;
    for (int y = 0; y < 14; ++y)
      for (int x = left; x < left + 16; ++x) {
        const Rgba p = strip.at(x, y);
        // Edges are hard: a pixel is fully clear or fully opaque.
        EXPECT_TRUE(p.a == 0 || p.a == 255);
        body += p == BodyColour(colour);
        white += p == White;
      }
    EXPECT_GT(body, 40) << colour;
    EXPECT_GT(white, 4) << "eyes of " << colour;
    // Two opposite corners of every cell are clear, so an icon does not fill its cell.
    EXPECT_EQ(strip.at(left, 0).a, 0);
    EXPECT_EQ(strip.at(left + 15, 13).a, 0);
  }
}

TEST(ArtIcon, ASolidFaceOnTransparentCornersAtEverySize) {
  for (int size : DesktopIconSizes) {
    const Image icon = DrawIcon(size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    EXPECT_EQ(icon.at(0, 0).a, 0) << size;
    EXPECT_EQ(icon.at(size - 1, size - 1).a, 0) << size;
    // A point on the middle line a quarter of the way down, 128,64 at size 256, must be covered by
    // the face.
    EXPECT_EQ(icon.at(size / 2, size / 4).a, 255) << size;
  }
}

// The pupils grow with the face: at 256 pixels they must not be specks.
TEST(ArtIcon, PupilsKeepTheirShareOfTheFaceAtEverySize) {
  for (int size : DesktopIconSizes) {
    const Image icon = DrawIcon(size);
    int black = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) black += icon.at(x, y) == Black;
    // At size 256 the limits below allow 787 to 1638 black pixels out of 65536. The cast keeps the
    // division from being done in whole numbers, which would give 0.
    const double share = static_cast<double>(black) / (size * size);
    EXPECT_GT(share, 0.012) << size;
    EXPECT_LT(share, 0.025) << size;
  }
}

}  // namespace
}  // namespace koromu::art
