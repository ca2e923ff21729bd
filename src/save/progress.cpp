// The progress file: continue stage, zoom and a check byte, three bytes at offset 0.
#include <algorithm>
#include <iostream>

#include "game/game.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

constexpr std::size_t kRecordSize = 3;

// The check byte guards the continue stage against hand edits. s -> (157 s + 91) mod 256 is a
// permutation of 0..255 (157 is odd), so changing the stage byte alone always breaks the match,
// as does changing the check byte alone; and it never maps s to itself (156 s = 165 has no
// solution mod 256), so writing one value into both bytes, or zeroing the file, is caught too.
unsigned char CheckByte(unsigned char stage) { return static_cast<unsigned char>(stage * 157 + 91); }

int16_t ValidZoom(int zoom) { return zoom == 2 ? 2 : 1; }

}  // namespace

std::string Game::SaveFolder() const { return tk.saveFolder().empty() ? AppDir + "Dat/" : tk.saveFolder(); }

std::string Game::ProgressPath() const { return SaveFolder() + "Mofu.dat"; }

void Game::ReadProgress() {
  ProgressFileUnreadable = false;
  if (ProgressOverride) {
    ContinueStage = static_cast<int16_t>(std::clamp(ProgressOverride->ContinueStage, 0, 255));
    Zoom = ValidZoom(ProgressOverride->Zoom);
    return;
  }
  const std::string path = ProgressPath();
  const FileRead file = tk.files().read(path, kSmallFileLimit);
  if (!file.failure.empty()) {
    // It may hold a stage the player reached; writing over it would lose that for good.
    ProgressFileUnreadable = true;
    std::cerr << "koromu: cannot read the progress file " << Printable(path) << ": " << file.failure
              << "; playing without it, and leaving it as it is\n";
    return;
  }
  // Missing, or too short to hold the record: the defaults stand.
  if (!file.bytes || file.bytes->size() < kRecordSize) return;
  const auto stage = static_cast<unsigned char>((*file.bytes)[0]);
  const auto zoom = static_cast<unsigned char>((*file.bytes)[1]);
  const auto check = static_cast<unsigned char>((*file.bytes)[2]);
  ContinueStage = CheckByte(stage) == check ? stage : 0;
  Zoom = ValidZoom(zoom);
}

std::optional<std::string> Game::ProgressToSave() const {
  if (ProgressOverride || ProgressFileUnreadable) return std::nullopt;
  // A stage list longer than the byte can count saves its last countable stage.
  const auto stage = static_cast<unsigned char>(std::clamp<int>(ContinueStage, 0, 255));
  return std::string{static_cast<char>(stage), static_cast<char>(ValidZoom(Zoom)), static_cast<char>(CheckByte(stage))};
}

void Game::SaveProgress() {
  const std::optional<std::string> record = ProgressToSave();
  if (!record) return;
  const std::string path = ProgressPath();
  const std::string failure = tk.files().replace(path, *record);
  if (!failure.empty()) std::cerr << "koromu: cannot save the progress to " << Printable(path) << ": " << failure << '\n';
}

void Game::Form_Unload() {
  SaveProgress();
  StopBgm();
}

}  // namespace koromu
