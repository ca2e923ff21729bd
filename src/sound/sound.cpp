// Sound effects and looping music, through the toolkit's effect player and music device.
#include "game/game.h"
#include "sound/sound_files.h"

namespace koromu {

namespace {

// The body of StopBgm; true when it closed the device.
bool CloseMusic(Toolkit& tk) {
  if (!tk.musicTimerEnabled) return false;
  tk.musicTimerEnabled = false;
  tk.sendMciString("close Midi", nullptr, 0);
  return true;
}

}  // namespace

void Game::PlaySe(int16_t n) {
  tk.note("se " + std::to_string(n));
  tk.playSound(EffectPath(AppDir, n), SND_FILENAME | SND_ASYNC);
}

void Game::PlayBgm(int16_t n) {
  tk.note("bgm " + std::to_string(n));
  CloseMusic(tk);
  const std::string quoted = "\"" + TrackPath(AppDir, n) + "\"";
  tk.musicTimerEnabled = false;
  tk.sendMciString("open " + quoted + " type sequencer alias Midi", nullptr, 0);
  tk.musicTimerEnabled = true;
}

void Game::StopBgm() {
  if (CloseMusic(tk)) tk.note("stopbgm");
}

// The music timer: a track that has stopped (freshly opened or played to its end) starts again.
void Game::TimBgm_Timer() {
  std::string reply;
  tk.sendMciString("status Midi mode", &reply, 16);
  if (reply.compare(0, 7, "stopped") == 0) tk.sendMciString("play Midi from 0", &reply, 16);
}

}  // namespace koromu
