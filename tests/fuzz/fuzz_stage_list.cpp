// Any bytes as a stage list: either the records the game would play, every value inside the
// limits, or the reader's clear error; read whole, the list ends at its first ending record and
// holds the records the game reads one stage at a time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/fatal_error.h"
#include "game/stage_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int count : {1, 3, 50}) {
    try {
      const auto records = koromu::ParseStageRecords(text, "MofuStage.dat", count);
      if (static_cast<int>(records.size()) != count) __builtin_trap();
      for (const auto& r : records) {
        if (koromu::EndsList(r)) break;
        // What the rules rely on: a well inside the walls, colours the sheet has, a positive wait.
        if (r[1] < 1 || r[1] > 8 || r[2] < 1 || r[3] < 1 || r[4] < 1 || r[4] > 14 || r[5] < 0 || r[5] > 4 ||
            r[6] < 0 || r[6] > 7)
          __builtin_trap();
      }
    } catch (const koromu::FatalError& error) {
      if (std::string(error.what()).find("MofuStage.dat") == std::string::npos) __builtin_trap();
    }
  }
  try {
    const auto whole = koromu::ParseWholeStageList(text, "MofuStage.dat");
    for (size_t i = 0; i + 1 < whole.size(); ++i)
      if (koromu::EndsList(whole[i])) __builtin_trap();
    if (!koromu::EndsList(whole.back())) __builtin_trap();
    if (koromu::ParseStageRecords(text, "MofuStage.dat", static_cast<int>(whole.size())) != whole) __builtin_trap();
  } catch (const koromu::FatalError& error) {
    if (std::string(error.what()).find("MofuStage.dat") == std::string::npos) __builtin_trap();
  }
  return 0;
}
