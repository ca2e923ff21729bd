// The progress file: continue stage, zoom and a check byte, three bytes at offset 0.
#include <algorithm>
#include <iostream>

#include "game/game.h"
#include "save/progress_merge.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

constexpr std::size_t kRecordSize = 3;

// The check byte guards the continue stage against hand edits. s -> (157 s + 91) mod 256 is a
// permutation of 0..255 (157 is odd), so changing the stage byte alone always breaks the match,
// as does changing the check byte alone; and it never maps s to itself (156 s = 165 has no
// solution mod 256), so writing one value into both bytes, or zeroing the file, is caught too.
unsigned char CheckByte(unsigned char stage) { return static_cast<unsigned char>(stage * 157 + 91); }

int ValidZoom(int zoom) { return zoom == 2 ? 2 : 1; }

// What a start would take from the file: missing, or too short to hold the record, is the
// defaults; a check byte that does not match is no continue stage.
Progress Decoded(const std::optional<std::string>& bytes) {
  if (!bytes || bytes->size() < kRecordSize) return {};
  const auto stage = static_cast<unsigned char>((*bytes)[0]);
  const auto zoom = static_cast<unsigned char>((*bytes)[1]);
  const auto check = static_cast<unsigned char>((*bytes)[2]);
  return {CheckByte(stage) == check ? stage : 0, ValidZoom(zoom)};
}

// What the game holds, as the file can keep it: a stage list longer than the byte can count saves
// its last countable stage.
Progress Kept(int16_t stage, int16_t zoom) { return {std::clamp<int>(stage, 0, 255), ValidZoom(zoom)}; }

std::string Encoded(const Progress& progress) {
  const auto stage = static_cast<unsigned char>(progress.ContinueStage);
  return std::string{static_cast<char>(stage), static_cast<char>(progress.Zoom), static_cast<char>(CheckByte(stage))};
}

}  // namespace

std::string Game::SaveFolder() const { return tk.saveFolder().empty() ? AppDir + "Dat/" : tk.saveFolder(); }

std::string Game::ProgressPath() const { return SaveFolder() + "Mofu.dat"; }

void Game::ReadProgress() {
  if (ProgressOverride) {
    ContinueStage = static_cast<int16_t>(std::clamp(ProgressOverride->ContinueStage, 0, 255));
    Zoom = static_cast<int16_t>(ValidZoom(ProgressOverride->Zoom));
    return;
  }
  const std::string path = ProgressPath();
  const FileRead file = tk.files().read(path, kSmallFileLimit);
  if (!file.failure.empty()) {
    // It may hold a stage the player reached; writing over it would lose that for good.
    ProgressSaves.leaveAlone();
    std::cerr << "koromu: cannot read the progress file " << Printable(path) << ": " << file.failure
              << "; playing without it, and leaving it as it is\n";
    return;
  }
  ProgressSeen = ProgressHeld = Decoded(file.bytes);
  ContinueStage = static_cast<int16_t>(ProgressSeen.ContinueStage);
  Zoom = static_cast<int16_t>(ProgressSeen.Zoom);
}

bool Game::SavesProgress() const { return !ProgressOverride && !ProgressSaves.leftAlone(); }

bool Game::ProgressBehind() const { return SavesProgress() && Kept(ContinueStage, Zoom) != ProgressHeld; }

bool Game::SaveProgress() {
  if (!SavesProgress()) return true;
  const Progress seen = ProgressSeen, then = ProgressHeld, now = Kept(ContinueStage, Zoom);
  const std::string path = ProgressPath();
  // Kept by value: the page's storage makes the save again later, over what it holds by then.
  const FileReplaced done = tk.files().replace(path, [seen, then, now](const std::optional<std::string>& file) {
    return Encoded(MergedProgress(Decoded(file), seen, then, now));
  });
  if (!ProgressSaves.record(path, done)) return false;
  ProgressSeen = Decoded(done.bytes);
  ProgressHeld = now;
  return true;
}

void Game::Form_Unload() {
  SaveProgress();
  StopBgm();
}

}  // namespace koromu
