// The window's layout for the display scale.
#include "game/game.h"

namespace koromu {
namespace {

// Title bar, frame, the 80 pixels above the playfield, the gap and the bottom row below it.
constexpr int kExtraHeightTwips = 2040;
constexpr int kBottomRowGap = 8;

}  // namespace

void Game::LayoutForm() {
  Form& f = tk.form;
  Rect& pict = f.Pict.rect;
  const int pictAllowance = 2 * kPictBorder;
  pict.width = 320 * Zoom + pictAllowance;
  pict.height = 260 * Zoom + pictAllowance;

  const Size frame = tk.frameAllowance();
  f.clientWidth = MaxInt(static_cast<int16_t>(pict.width), static_cast<int16_t>(f.FrMenu.rect.width));
  f.window.width = f.clientWidth + frame.width;
  const int twipsY = TwipsY > 0 ? TwipsY : 15;
  f.window.height = (pict.height * twipsY + kExtraHeightTwips) / twipsY;

  const Size screen = tk.screenSize();
  f.window.left = (screen.width - f.window.width) / 2;
  f.window.top = (screen.height - f.window.height) / 2;

  f.FrMenu.rect.left = (f.clientWidth - f.FrMenu.rect.width) / 2;
  pict.left = (f.clientWidth - pict.width) / 2;

  const int t = pict.top + pict.height + kBottomRowGap;
  f.ImgMofu.rect.left = pict.left;
  f.ImgMofu.rect.top = t;
  f.LbMofu.rect.left = f.ImgMofu.rect.left + f.ImgMofu.rect.width;
  f.LbMofu.rect.top = t;
  f.LbClear.rect.left = pict.left + pict.width - f.LbClear.rect.width;
  f.LbClear.rect.top = t;

  tk.applyLayout();
  tk.clearSurface(SurfaceId::Pict);
  Pict_Paint();
}

}  // namespace koromu
