// Writes the game's pixel art: make_art OUTDIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/art/png.h"
#include "tools/art/sheet.h"

namespace {

// Encodes the whole picture in memory first, then replaces any file already at path.
bool Write(const std::filesystem::path& path, const koromu::art::Image& image, bool withAlpha) {
  const auto bytes = koromu::art::EncodePng(image, withAlpha);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One test also covers a failed open, since writing to an unopened stream leaves it in a failed
  // state.
  if (!out) {
    std::fprintf(stderr, "make_art: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// The icon the desktop's menus show, at each size its hicolor theme asks for.
bool WriteDesktopIcons(const std::filesystem::path& dir) {
  std::error_code error;
  // The error overload reports failure without throwing; error is not read, so a folder that could
  // not be made shows up as a failed Write below.
  std::filesystem::create_directories(dir, error);
  // The first size that fails ends the loop; icons written before it stay on disk.
  for (int size : koromu::art::DesktopIconSizes)
    if (!Write(dir / ("koromu-" + std::to_string(size) + ".png"), koromu::art::DrawIcon(size), true)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_art OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  using namespace koromu::art;
  // The && chain writes in this order and stops at the first failure. Tile sheets are stored
  // without alpha, strips and icons with it.
  const bool ok = Write(dir / "tiles.png", DrawTileSheet(), false) &&
                  Write(dir / "strip.png", DrawStrip(), true) &&
                  Write(dir / "tiles-symbols.png", DrawTileSheet(Look::Symbols), false) &&
                  Write(dir / "strip-symbols.png", DrawStrip(Look::Symbols), true) &&
                  Write(dir / "icon.png", DrawIcon(32), true) &&
                  Write(dir / "icon16.png", DrawIcon(16), true) && WriteDesktopIcons(dir / "hicolor");
  return ok ? 0 : 1;
}
