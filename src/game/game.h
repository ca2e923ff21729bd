#pragma once
// The whole state of the game in one object, under the names the rules use, and every
// operation of the game as a member. Each group of operations lives in its own file:
//   game/startup_states.cpp  Form_Load, SetState, Timer1_Timer, CloseWindow
//   game/stage_setup.cpp     StartStage (game/stage_list.cpp reads the stage list)
//   game/falling_pair.cpp    FallTick, FallingKeyDown
//   game/settling.cpp        SettleTick
//   game/vanishing.cpp       CheckVanish, VanishTick
//   game/turn_start.cpp      NextPair, GameOverTick
//   game/ending.cpp          EndingTick, EndingCellTile
//   view/layout.cpp          LayoutForm
//   view/tile_drawing.cpp    DrawTile, DrawNextPair
//   view/screen_painting.cpp DrawText, DrawMenuItem, Pict_Paint, ClearTimeText
//   input/keyboard.cpp       Pict_KeyDown
//   input/option_table.cpp   SetDefaultOptions, OptionMenuTrack
//   input/joystick.cpp       JoyProbe, JoyPoll
//   sound/sound.cpp          PlaySe, PlayBgm, StopBgm, TimBgm_Timer
//   save/progress.cpp        ReadProgress, Form_Unload, ProgressBehind, SaveProgress, SaveFolder,
//                            ProgressPath (save/progress_merge.cpp: what a save writes)
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/board.h"
#include "game/key_codes.h"
#include "game/random.h"
#include "game/states.h"
#include "game/tiles.h"
#include "toolkit/save_status.h"
#include "toolkit/toolkit.h"

namespace koromu {

// The larger of two 16-bit integers.
inline constexpr int16_t MaxInt(int16_t a, int16_t b) { return b > a ? b : a; }

// What the progress file would say, when a run is told to use these values instead of the file.
struct Progress {
  int ContinueStage = 0;
  int Zoom = 1;

  bool operator==(const Progress&) const = default;
};

class Game {
 public:
  explicit Game(Toolkit& toolkit) : tk(toolkit) {}

  Toolkit& tk;

  // The board and its work grid
  Grid Board;
  Grid Mark;

  // The seven stage settings, in stage-list order
  int16_t ClearType = 0, ColorCount = 0, LinkCount = 0, DropWait = 0, FieldWidth = 0,
          GarbageRate = 0, InitialFill = 0;
  int16_t FieldLeft = 0, FieldRight = 0;

  // The falling pair and the preview
  int16_t PivotX = 0, PivotY = 0, ChildX = 0, ChildY = 0, PivotColor = 0, ChildColor = 0,
          Rotation = 0, DropCounter = 0;
  int16_t NextPivotColor = 0, NextChildColor = 0;
  bool ShowNext = false;

  // Counters and flags of a stage
  int16_t GarbageCounter = 0, Chain = 0, Remaining = 0;
  bool Cleared = false, Paused = false;
  int32_t Score = 0, HiScore = 0;

  // Flow, mode and progress
  int16_t State = 0, StateTimer = 0, Stage = 0, ContinueStage = 0;

  // Menus
  int16_t TitleCursor = 0, OptionCursor = 0;
  std::array<int16_t, 8> Options{};

  // Display
  // The screen's twips per pixel, as the window reports them; the layout needs only TwipsY.
  int16_t Zoom = 0, TwipsX = 0, TwipsY = 0;

  // Other
  int64_t StageTime = 0;  // a date and time in ms; on the clear screen, the time the stage took
  int16_t EndingPattern = 0;
  std::string AppDir;     // the program's folder, ending in a separator
  std::string StageListName;  // how messages name the stage list; empty: by its path
  JoyInfoEx JoyInfo;
  bool JoyEnabled = false;
  int16_t JoyRepeat = 0, EndingDivider = 0, EndingColor = 0;
  int16_t ShiftX = 0, ShiftY = 0;  // the ending's shifts, carried from cell to cell in a frame

  SplitMix64 Random;
  std::optional<Progress> ProgressOverride;  // set: the progress file is neither read nor written
  // The progress file as this copy last read or wrote it, and what the game held at that moment:
  // what changed since on either side decides what a save writes.
  Progress ProgressSeen, ProgressHeld;
  // Left alone when it could not be read at the start or may not be replaced: never written.
  SaveStatus ProgressSaves{"the progress"};

  // A uniform real in [0, 1), and the integer part of that times n.
  double Rnd() { return Random.next(); }
  int16_t RandomInt(int n) { return static_cast<int16_t>(Rnd() * n); }

  // Start-up, states and the tick
  void Form_Load();
  void SetState(int16_t n);
  void Timer1_Timer();
  void CloseWindow();  // every way of closing: Form_Unload, then the window goes

  // Stage set-up
  void StartStage();

  // The falling pair
  void FallTick();
  void FallingKeyDown(int16_t keyCode);

  // Settling, vanishing, the turn
  void SettleTick();
  void CheckVanish();
  void VanishTick();
  void NextPair();
  void GameOverTick();

  // The ending
  void EndingTick();
  int16_t EndingCellTile(int16_t c);

  // The window and the screens
  void LayoutForm();
  void DrawTile(int16_t code, int16_t x, int16_t y);
  void DrawNextPair();
  void DrawText(const std::string& text, int16_t size, int16_t row, uint32_t colour, bool whiteOutline);
  void DrawMenuItem(const std::string& text, bool selected, int16_t row, bool large);
  void Pict_Paint();
  std::string ClearTimeText() const;  // StageTime as the clear screen shows it, "hh:mm:ss"

  // Input and the option menu
  void Pict_KeyDown(int16_t keyCode, int16_t shift);  // no command reads shift, the modifier keys
  void SetDefaultOptions();
  int16_t OptionMenuTrack() const;  // the music the option menu plays, by its music line
  void JoyProbe();
  void JoyPoll();

  // Sound
  void PlaySe(int16_t n);
  void PlayBgm(int16_t n);
  void StopBgm();
  void TimBgm_Timer();

  // The progress file
  void ReadProgress();
  void Form_Unload();
  // Whether the progress file is kept: not when given, nor when left alone.
  bool SavesProgress() const;
  // Whether the game holds a continue stage or a zoom it has not written to the file.
  bool ProgressBehind() const;
  // The close's write of the progress file, over what another copy may have saved since; says
  // on standard error how it went, as SaveStatus does. Whether it was written (or is not kept).
  bool SaveProgress();
  std::string ProgressPath() const;
  // The folder of every file the game writes, ending in a separator: the toolkit's save folder,
  // or Dat/ in the program's folder.
  std::string SaveFolder() const;
};

// Colours as 0xRRGGBB.
inline constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>((r << 16) | (g << 8) | b);
}

}  // namespace koromu
