// Every command enters here: the key rewriting, the global keys and the menus.
#include "game/game.h"
#include "game/stage_list.h"
#include "input/option_table.h"
#include "input/title_menu.h"

namespace koromu {

namespace {

// The alternative keys as the keys the menus and the pair know; other keys unchanged.
int16_t RewriteKey(int16_t key, int16_t state) {
  switch (key) {
    case VK_RETURN:
    case VK_Z:
    case VK_X:
      // A falling pair gets these keys as they are; in the other states they confirm like space.
      return state == Falling ? key : VK_SPACE;
    case VK_NUMPAD0:
    case VK_NUMPAD2:
      return VK_DOWN;
    case VK_NUMPAD1:
    case VK_NUMPAD4:
      return VK_LEFT;
    case VK_NUMPAD3:
    case VK_NUMPAD6:
      return VK_RIGHT;
    case VK_NUMPAD5:
    case VK_NUMPAD8:
      return VK_UP;
    default:
      return key;
  }
}

}  // namespace

int16_t TitleLineAfter(int16_t line, bool down, int16_t continueStage) {
  const auto next = static_cast<int16_t>((line + (down ? 1 : 2)) % 3);
  if (next == 1 && continueStage == 0) return down ? 2 : 0;
  return next;
}

// The global keys come first and may change State; the switch below then works on the new state.
void Game::Pict_KeyDown(int16_t keyCode, int16_t) {
  keyCode = RewriteKey(keyCode, State);
  if (keyCode == VK_ESCAPE) {
    if (State == Title) {
      CloseWindow();
      return;
    }
    PlaySe(0);
    // A game from the option menu has Stage 0 and goes back there; numbered stages and the option
    // menu itself go to the title.
    SetState(Stage != 0 || State == OptionMenu ? Title : OptionMenu);
  } else if (keyCode == VK_F2) {
    // Swaps 1 and 2.
    Zoom = static_cast<int16_t>(3 - Zoom);
    LayoutForm();
  } else if (keyCode == VK_F3 && State >= Falling && State <= Vanishing) {
    // The range test relies on Falling, Settling and Vanishing being numbered 2 to 4; their ticks
    // are the ones Paused holds.
    PlaySe(0);
    Paused = !Paused;
    Pict_Paint();
  }

  switch (State) {
    case Title:
      if (keyCode == VK_UP || keyCode == VK_LEFT || keyCode == VK_DOWN || keyCode == VK_RIGHT) {
        TitleCursor = TitleLineAfter(TitleCursor, keyCode == VK_DOWN || keyCode == VK_RIGHT, ContinueStage);
        PlaySe(0);
        Pict_Paint();
      } else if (keyCode == VK_SPACE) {
        PlaySe(0);
        if (TitleCursor == 2) {
          Stage = 0;
          SetState(OptionMenu);
        } else {
          Stage = TitleCursor == 0 ? 1 : ContinueStage;
          StartStage();
        }
      }
      break;
    case StageIntro:
      if (keyCode == VK_SPACE) StateTimer = 49;
      break;
    case Falling:
      FallingKeyDown(keyCode);
      break;
    case GameOver:
    case StageClear:
      // After a clear Stage is already the next one; after a game over it is unchanged, so the
      // same stage starts again.
      if (keyCode == VK_SPACE) StartStage();
      break;
    case OptionMenu:
      if (keyCode == VK_UP || keyCode == VK_DOWN) {
        OptionCursor = static_cast<int16_t>((OptionCursor + (keyCode == VK_UP ? kOptionLines - 1 : 1)) % kOptionLines);
        PlaySe(0);
        Pict_Paint();
      } else if (keyCode == VK_LEFT || keyCode == VK_RIGHT) {
        PlaySe(0);
        const int16_t n = kOptionCounts[OptionCursor];
        int16_t& value = Options[OptionCursor];
        value = static_cast<int16_t>((value + (keyCode == VK_LEFT ? n - 1 : 1)) % n);
        // The new value must be stored first, since the track is chosen from the options.
        if (OptionCursor == kMusicLine) PlayBgm(OptionMenuTrack());
        Pict_Paint();
      } else if (keyCode == VK_SPACE) {
        PlaySe(0);
        // Stage is 0 in this menu, so StartStage reads no stage list and keeps these settings.
        LoadSettings(*this, SettingsFromOptions(Options));
        StartStage();
        Pict_Paint();
      }
      break;
    default:
      break;
  }
}

}  // namespace koromu
