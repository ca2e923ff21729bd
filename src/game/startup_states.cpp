// Start-up, the one path for changes of state, and the 30 ms tick.
#include "game/game.h"

namespace koromu {

void Game::Form_Load() {
  TwipsX = static_cast<int16_t>(tk.twipsPerPixelX());
  TwipsY = static_cast<int16_t>(tk.twipsPerPixelY());
  ContinueStage = 0;
  Zoom = 1;
  // With no earlier state, SetState(Title) below also resets the labels.
  State = NoState;
  AppDir = tk.programFolder();
  // StageListPath appends to AppDir directly, so it must end with a separator.
  if (AppDir.empty() || AppDir.back() != '/') AppDir += '/';
  ReadProgress();
  tk.showWindow();
  LayoutForm();
  JoyProbe();
  TitleCursor = 0;
  OptionCursor = 0;
  ShowNext = true;
  HiScore = 0;
  SetDefaultOptions();
  Random.seed(tk.clockSeed());
  SetState(Title);
}

// The entry work runs while State still holds the state being left; n is stored only afterwards,
// before the repaint.
void Game::SetState(int16_t n) {
  StateTimer = 0;
  if (n == Title || n == Ending || n == OptionMenu) {
    Paused = false;
    // Moving between the title and the option menu skips this, as the labels were already reset on
    // the way out of play.
    if (State != Title && State != OptionMenu) {
      tk.form.LbStage.caption = "";
      tk.form.LbScore.caption = "0";
      tk.form.ImgMofu.visible = false;
      tk.form.LbMofu.caption = "";
      tk.form.LbClear.caption = "";
    }
  }
  switch (n) {
    case Title:
      PlayBgm(0);
      for (int y = kScreenTop; y <= kFloorRow; ++y)
        for (int x = 0; x <= kLastColumn; ++x) Board(x, y) = static_cast<int16_t>(TileFirstFace + RandomInt(8));
      break;
    case StageIntro:
      tk.clearSurface(SurfaceId::Pict);
      break;
    case StageClear:
      StageTime = tk.nowMs() - StageTime;
      // NextPair has already raised Stage, so this unlocks the stage after the cleared one.
      ContinueStage = MaxInt(Stage, ContinueStage);
      break;
    case Ending:
      PlayBgm(7);
      ContinueStage = 0;
      TitleCursor = 0;
      for (int y = kScreenTop; y <= kFloorRow; ++y)
        for (int x = 0; x <= kLastColumn; ++x) Board(x, y) = TileEmpty;
      EndingPattern = 32;
      break;
    case OptionMenu:
      PlayBgm(OptionMenuTrack());
      break;
    default:
      break;
  }
  State = n;
  tk.focusPict();
  Pict_Paint();
  DrawNextPair();
}

void Game::Timer1_Timer() {
  // The poll can change State through Pict_KeyDown, and the switch then runs the new state's tick.
  if (JoyEnabled) JoyPoll();
  switch (State) {
    case StageIntro:
      StateTimer = static_cast<int16_t>(StateTimer + 1);
      // Fifty ticks of 30 ms make 1.5 seconds; the space key sets 49 so that the next tick ends
      // the intro.
      if (StateTimer == 50) SetState(Settling);
      break;
    case Falling:
      if (!Paused) FallTick();
      break;
    case Settling:
      if (!Paused) SettleTick();
      break;
    case Vanishing:
      if (!Paused) VanishTick();
      break;
    case GameOver:
      // GameOverTick sets StateTimer to 1 once nothing moves, which ends the fall-out.
      if (StateTimer == 0) GameOverTick();
      break;
    case Ending:
      EndingTick();
      break;
    default:
      break;
  }
}

void Game::CloseWindow() {
  Form_Unload();
  tk.closeWindow();
}

}  // namespace koromu
