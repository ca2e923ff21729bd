#include "page/menu_taps.h"

#include "game/key_codes.h"
#include "game/states.h"
#include "input/option_table.h"
#include "input/title_menu.h"
#include "view/menu_rows.h"

namespace koromu {

namespace {

// Whether y, in the playfield's pixels, lies within `reach` pixels above or below the middle of `row`.
bool OnRow(int y, int16_t row, int rowPixels, int reach) {
  const int middle = row * rowPixels;
  return y >= middle - reach && y < middle + reach;
}

// The title's moves from its cursor to `line`, the shorter way round, then Space.
std::vector<int16_t> ChooseTitleLine(const Game& game, int16_t line) {
  std::vector<int16_t> down, up;
  for (int16_t at = game.TitleCursor; at != line; at = TitleLineAfter(at, true, game.ContinueStage)) down.push_back(VK_DOWN);
  for (int16_t at = game.TitleCursor; at != line; at = TitleLineAfter(at, false, game.ContinueStage)) up.push_back(VK_UP);
  std::vector<int16_t> keys = up.size() < down.size() ? up : down;
  keys.push_back(VK_SPACE);
  return keys;
}

// The option menu's moves from its cursor to `line`, the shorter way round.
std::vector<int16_t> MoveToOptionLine(const Game& game, int16_t line) {
  const int down = (line - game.OptionCursor + kOptionLines) % kOptionLines;
  if (down <= kOptionLines / 2) return std::vector<int16_t>(down, VK_DOWN);
  return std::vector<int16_t>(kOptionLines - down, VK_UP);
}

}  // namespace

std::vector<int16_t> KeysForTap(const Game& game, int x, int y) {
  const Rect& pict = game.tk.form.Pict.rect;
  const int px = x - pict.left - kPictBorder, py = y - pict.top - kPictBorder;
  const int width = pict.width - 2 * kPictBorder, height = pict.height - 2 * kPictBorder;
  if (px < 0 || py < 0 || px >= width || py >= height) return {};
  const int rowPixels = kRowPixels * game.Zoom;

  switch (game.State) {
    case Title:
      // The lines stand two rows apart, so each takes the row above and the row below its own.
      for (int16_t line = 0; line < static_cast<int16_t>(kTitleMenuRows.size()); ++line) {
        if (line == 1 && game.ContinueStage == 0) continue;
        if (OnRow(py, kTitleMenuRows[line], rowPixels, rowPixels)) return ChooseTitleLine(game, line);
      }
      return {};
    case OptionMenu:
      for (int16_t line = 0; line < kOptionLines; ++line) {
        if (!OnRow(py, static_cast<int16_t>(kFirstOptionRow + line), rowPixels, rowPixels / 2)) continue;
        if (line != game.OptionCursor) return MoveToOptionLine(game, line);
        return {px < width / 2 ? VK_LEFT : VK_RIGHT};
      }
      return {};
    case StageIntro:
    case GameOver:
    case StageClear:
      return {VK_SPACE};
    default:
      return {};
  }
}

}  // namespace koromu
