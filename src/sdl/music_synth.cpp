#include "sdl/music_synth.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>

#include "toolkit/printable.h"

namespace koromu {

void ApplySynthSetting(fluid_settings_t* settings, const SynthSetting& setting) {
  switch (fluid_settings_get_type(settings, setting.name)) {
    case FLUID_NUM_TYPE:
      fluid_settings_setnum(settings, setting.name, std::strtod(setting.value, nullptr));
      break;
    case FLUID_INT_TYPE:
      fluid_settings_setint(settings, setting.name, static_cast<int>(std::strtol(setting.value, nullptr, 10)));
      break;
    default:
      fluid_settings_setstr(settings, setting.name, setting.value);
      break;
  }
}

void ApplySynthInterpolation(fluid_synth_t* synth) {
  fluid_synth_set_interp_method(synth, -1, kSynthInterpolation);
  fluid_synth_set_interp_method(synth, kDrumChannel, kDrumInterpolation);
}

MusicSynth::MusicSynth(int framesPerSecond) {
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", framesPerSecond);
  for (const SynthSetting& setting : kSynthSettings) ApplySynthSetting(settings_, setting);
  // The player keeps time by the samples rendered, not by the clock: the music follows the
  // audio device, the disk driver included.
  fluid_settings_setstr(settings_, "player.timing-source", "sample");
  // The synthesiser is reset before every track here, in the order that silences it at once.
  fluid_settings_setint(settings_, "player.reset-synth", 0);
  synth_ = new_fluid_synth(settings_);
  if (!synth_) {
    error_ = "the FluidSynth synthesiser failed to start";
    return;
  }
  if (!Mix_EachSoundFont(&MusicSynth::loadSoundFont, synth_)) {
    const char* paths = Mix_GetSoundFonts();
    error_ = std::string("no soundfont could be read from ") + (paths ? Printable(paths) : "the mixer's list");
  }
}

MusicSynth::~MusicSynth() {
  start("");
  if (synth_) delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

int MusicSynth::loadSoundFont(const char* path, void* synth) {
  return fluid_synth_sfload(static_cast<fluid_synth_t*>(synth), path, 1) != FLUID_FAILED;
}

void MusicSynth::play(const std::string& midi) { change(midi); }

void MusicSynth::stop() { change(""); }

void MusicSynth::change(std::string midi) {
  std::lock_guard<std::mutex> lock(mutex_);
  next_ = std::move(midi);
  changed_ = true;
}

void MusicSynth::start(const std::string& midi) {
  if (player_) delete_fluid_player(player_);
  player_ = nullptr;
  if (!synth_) return;
  // A reset alone lets the notes still sounding ring out through their release; a reset after
  // the sounds are off would bring that release back.
  fluid_synth_system_reset(synth_);
  fluid_synth_all_sounds_off(synth_, -1);
  ApplySynthInterpolation(synth_);
  if (midi.empty()) return;
  player_ = new_fluid_player(synth_);
  fluid_player_add_mem(player_, midi.data(), midi.size());
  fluid_player_play(player_);
}

void MusicSynth::mix(void* self, uint8_t* stream, int bytes) {
  auto* music = static_cast<MusicSynth*>(self);
  std::string next;
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(music->mutex_);
    std::swap(changed, music->changed_);
    next.swap(music->next_);
  }
  if (changed) {
    music->start(next);
    music->ahead_.clear();
    music->aheadAt_ = 0;
  }
  auto* out = reinterpret_cast<int16_t*>(stream);
  for (std::size_t wanted = static_cast<std::size_t>(bytes) / 2; wanted > 0;) {
    if (music->aheadAt_ == music->ahead_.size() && !music->renderAhead(bytes / 4)) return;
    const std::size_t n = std::min(wanted, music->ahead_.size() - music->aheadAt_);
    std::copy_n(music->ahead_.data() + music->aheadAt_, n, out);
    music->aheadAt_ += n;
    out += n;
    wanted -= n;
  }
}

bool MusicSynth::renderAhead(int frames) {
  ahead_.clear();
  aheadAt_ = 0;
  for (int buffer = 0; buffer < kBuffersAhead; ++buffer) {
    // As with the mixer's own decoder, nothing is rendered once the player is done, not even the
    // reverb's last tail.
    if (!player_ || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) break;
    ahead_.resize(ahead_.size() + static_cast<std::size_t>(frames) * 2);
    int16_t* rendered = ahead_.data() + ahead_.size() - static_cast<std::size_t>(frames) * 2;
    fluid_synth_write_s16(synth_, frames, rendered, 0, 2, rendered, 1, 2);
  }
  return !ahead_.empty();
}

}  // namespace koromu
