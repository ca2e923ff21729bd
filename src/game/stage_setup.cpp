// Stage set-up: the stage's settings, the well, the initial fill, the panel.
#include "game/clear_conditions.h"
#include "game/game.h"
#include "game/stage_list.h"

namespace koromu {

// FieldWidth, InitialFill and ColorCount shape the well, so the settings must be in place before
// it is built; with Stage 0 the option menu has already loaded them.
void Game::StartStage() {
  if (Stage > 0) {
    LoadSettings(*this, ReadStageRecords(tk.files(), StageListPath(AppDir), Stage, StageListName).back());
    // NextPair raises Stage after a clear, so going on from the last stage reads the record that
    // ends the list.
    if (ClearType == 0) {
      SetState(Ending);
      return;
    }
    tk.form.LbStage.caption = std::to_string(Stage);
  }

  GarbageCounter = 0;
  // -1 marks the opening settle: CheckVanish counts no points, chain or goal until a settle ends
  // without a vanish.
  Score = -1;
  Cleared = false;
  Paused = false;
  Chain = 0;

  FieldLeft = static_cast<int16_t>(kColumns / 2 - (FieldWidth + 1) / 2);  // centred, odd widths a column left
  FieldRight = static_cast<int16_t>(FieldLeft + FieldWidth - 1);
  ContinueStage = MaxInt(Stage, ContinueStage);

  const auto wall = static_cast<int16_t>(TileFirstWall + RandomInt(5));
  for (int x = 0; x <= kLastColumn; ++x)
    for (int y = kScreenTop; y <= kFloorRow; ++y) {
      Board(x, y) = wall;
      // CheckVanish resets marks only inside the field, so walls and floor keep this 1 and a group
      // search stops there.
      Mark(x, y) = 1;
    }
  for (int x = FieldLeft; x <= FieldRight; ++x)
    for (int y = kWellTop; y <= kWellBottom; ++y) Board(x, y) = TileGap;

  // InitialFill 2 fills down to row 3 with blobs and 6 does so with garbage; 0 leaves only gaps.
  if (InitialFill >= 1 && InitialFill <= 4) {
    for (int x = FieldLeft; x <= FieldRight; ++x)
      for (int y = kWellTop; y <= 3 * InitialFill - 3; ++y)
        Board(x, y) = BlobTile(static_cast<int16_t>(1 + RandomInt(ColorCount)));
  } else if (InitialFill >= 5 && InitialFill <= 7) {
    for (int x = FieldLeft; x <= FieldRight; ++x)
      for (int y = kWellTop; y <= 3 * (InitialFill - 4) - 3; ++y) Board(x, y) = TileGarbage;
  }

  NextPivotColor = static_cast<int16_t>(1 + RandomInt(ColorCount));
  NextChildColor = static_cast<int16_t>(1 + RandomInt(ColorCount));
  tk.focusPict();

  tk.form.LbClear.caption = ClearCaption(ClearType);
  if (NamesACount(ClearType)) Remaining = ClearType;
  tk.form.LbScore.caption = "0";
  Control& strip = tk.form.ImgMofu;
  strip.rect.width = ColorCount * 16;
  strip.visible = true;
  tk.form.LbMofu.caption = ":" + std::to_string(LinkCount);
  tk.form.LbMofu.rect.left = strip.rect.left + strip.rect.width;

  // The start time for now; SetState(StageClear) turns it into the time taken.
  StageTime = tk.nowMs();
  if (Stage != 0) {
    PlayBgm(static_cast<int16_t>(1 + RandomInt(6)));
    SetState(StageIntro);
  } else {
    SetState(Settling);
  }
}

}  // namespace koromu
