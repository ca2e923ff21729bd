// Outlined text and the painting of every screen.
#include <cstdio>

#include "game/game.h"
#include "view/menu_rows.h"
#include "view/option_labels.h"

namespace koromu {
namespace {

constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kMenuIdle = Rgb(128, 192, 240);
constexpr uint32_t kTitleGreen = Rgb(0, 192, 0);
constexpr uint32_t kTitleRed = Rgb(255, 0, 0);
constexpr uint32_t kDisabled = Rgb(128, 128, 128);
constexpr uint32_t kGameOver = Rgb(255, 160, 160);
constexpr uint32_t kStageClear = Rgb(255, 255, 128);
constexpr uint32_t kClearTime = Rgb(255, 204, 64);
constexpr uint32_t kPause = Rgb(255, 255, 64);

// A colour as the program stores it (0x00BBGGRR) turned into 0xRRGGBB.
uint32_t FromStoredColour(uint32_t bgr) {
  // The low byte is red: 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF.
  return Rgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

// Centres the text across the playfield and on the row's middle line. Row 0 stands for the centre
// of the whole area, while row 5 at Zoom 2 puts the middle at 5 x 20 x 2 = 200 pixels. The font
// size is set before measuring because the extent depends on it.
void Game::DrawText(const std::string& text, int16_t size, int16_t row, uint32_t colour, bool whiteOutline) {
  tk.setFontSize(size * Zoom);
  const uint32_t outline = whiteOutline ? kWhite : kBlack;
  const int d = Zoom;
  const Size area = tk.surfaceSize(SurfaceId::Pict);
  const Size extent = tk.measureText(text);
  const int x = (area.width - extent.width) / 2;
  const int middle = row == 0 ? area.height / 2 : row * kRowPixels * Zoom;
  const int y = middle - extent.height / 2;
  // The four diagonal neighbours make the outline, then the text itself on top.
  tk.printText(x - d, y - d, text, outline);
  tk.printText(x - d, y + d, text, outline);
  tk.printText(x + d, y - d, text, outline);
  tk.printText(x + d, y + d, text, outline);
  tk.printText(x, y, text, colour);
}

void Game::DrawMenuItem(const std::string& text, bool selected, int16_t row, bool large) {
  // The selected line differs in size as well as colour: 20 against 12 on the title, 12 against 10
  // among the options.
  const int16_t size = selected ? (large ? 20 : 12) : (large ? 12 : 10);
  DrawText(text, size, row, selected ? kWhite : kMenuIdle, false);
}

std::string Game::ClearTimeText() const {
  // Whole seconds; a day or more shows only the hours beyond whole days. A clock set back
  // during the stage gives a negative span, shown by its size as a time of day would be.
  const int64_t seconds = (StageTime < 0 ? -StageTime : StageTime) / 1000;
  char text[16];
  // A StageTime of 3725000 is 3725 seconds, shown as 01:02:05; 90000 seconds, or 25 hours, shows
  // 01:00:00.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

void Game::Pict_Paint() {
  // The board goes down first so that captions and the falling pair land on top. The stage intro
  // and option screens have no board beneath their text.
  if (State != StageIntro && State != OptionMenu)
    for (int16_t y = 0; y <= kFloorRow; ++y)
      for (int16_t x = 0; x < kColumns; ++x) DrawTile(Board(x, y), x, y);

  switch (State) {
    case Title:
      DrawText("こ　　こ　　", 32, 3, kTitleGreen, true);
      DrawText("　ろむ　ろむ", 32, 4, kTitleRed, true);
      DrawMenuItem("ステージモード", TitleCursor == 0, kTitleMenuRows[0], true);
      // Without a stage to continue, the line is greyed and keeps its small size even under the
      // cursor.
      if (ContinueStage != 0)
        DrawMenuItem("コンティニュー", TitleCursor == 1, kTitleMenuRows[1], true);
      else
        DrawText("コンティニュー", 12, kTitleMenuRows[1], kDisabled, false);
      DrawMenuItem("オリジナルモード", TitleCursor == 2, kTitleMenuRows[2], true);
      break;
    case StageIntro:
      if (Stage != 0) DrawText("ステージ " + std::to_string(Stage), 20, 5, kWhite, false);
      DrawText(tk.form.LbClear.caption, 14, 8, kWhite, false);
      break;
    case Falling:
      DrawTile(FaceTile(PivotColor), PivotX, PivotY);
      DrawTile(BlobTile(ChildColor), ChildX, ChildY);
      break;
    case GameOver:
      DrawText("だめだ～～!!", 20, 0, kGameOver, false);
      break;
    case StageClear:
      DrawText("やったね!!", 30, 5, kStageClear, false);
      DrawText("クリア時間 : " + ClearTimeText(), 14, 7, kClearTime, false);
      break;
    case Ending: {
      // 16777216 is 2 to the 24th, so the product is scaled to the three colour bytes; every paint
      // takes a fresh Rnd() value.
      const auto stored = static_cast<uint32_t>(Rnd() * 16777216.0);
      DrawText("おめでとう!!", 32, 0, FromStoredColour(stored), true);
      break;
    }
    case OptionMenu:
      // The board loop skipped this screen, so without clearing, the larger text of a formerly
      // selected line would show around the new one.
      tk.clearSurface(SurfaceId::Pict);
      DrawText("オリジナルモード", 24, 2, kWhite, false);
      for (int i = 0; i < kOptionLines; ++i)
        DrawMenuItem(OptionLineLabel(i) + OptionValueLabel(i, Options[i]), OptionCursor == i,
                     static_cast<int16_t>(kFirstOptionRow + i), false);
      break;
    default:
      break;
  }

  // Comes last so that it lies over whichever screen is showing.
  if (Paused) DrawText("考え中…", 12, 0, kPause, false);
}

}  // namespace koromu
