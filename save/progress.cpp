// The progress file: continue stage, zoom and a check byte, three bytes at offset 0.
#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

#include "game/game.h"

namespace koromu {

namespace {

using Record = std::array<unsigned char, 3>;

// The check byte guards the continue stage against hand edits. s -> (157 s + 91) mod 256 is a
// permutation of 0..255 (157 is odd), so changing the stage byte alone always breaks the match,
// as does changing the check byte alone; and it never maps s to itself (156 s = 165 has no
// solution mod 256), so writing one value into both bytes, or zeroing the file, is caught too.
unsigned char CheckByte(unsigned char stage) { return static_cast<unsigned char>(stage * 157 + 91); }

int16_t ValidZoom(int zoom) { return zoom == 2 ? 2 : 1; }

// The first three bytes, or nothing when the file is missing or too short to hold them.
std::optional<Record> ReadRecord(Files& files, const std::string& path) {
  const auto bytes = files.read(path);
  if (!bytes || bytes->size() < Record().size()) return std::nullopt;
  Record record{};
  std::copy_n(bytes->begin(), record.size(), record.begin());
  return record;
}

}  // namespace

std::string Game::SaveFolder() const { return tk.saveFolder().empty() ? AppDir + "Dat/" : tk.saveFolder(); }

std::string Game::ProgressPath() const { return SaveFolder() + "Mofu.dat"; }

void Game::ReadProgress() {
  if (ProgressOverride) {
    ContinueStage = static_cast<int16_t>(std::clamp(ProgressOverride->ContinueStage, 0, 255));
    Zoom = ValidZoom(ProgressOverride->Zoom);
    return;
  }
  const auto record = ReadRecord(tk.files(), ProgressPath());
  if (!record) return;
  const auto [stage, zoom, check] = *record;
  ContinueStage = CheckByte(stage) == check ? stage : 0;
  Zoom = ValidZoom(zoom);
}

void Game::Form_Unload() {
  if (!ProgressOverride) {
    // A stage list longer than the byte can count saves its last countable stage.
    const auto stage = static_cast<unsigned char>(std::clamp<int>(ContinueStage, 0, 255));
    const Record record = {stage, static_cast<unsigned char>(ValidZoom(Zoom)), CheckByte(stage)};
    const std::string path = ProgressPath();
    const std::string failure =
        tk.files().replace(path, std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
    if (!failure.empty()) std::cerr << "koromu: cannot save the progress to " << path << ": " << failure << '\n';
  }
  StopBgm();
}

}  // namespace koromu
