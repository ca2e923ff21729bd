#pragma once
// Plays every stage of a stage list headless with the computer player, several seeds each,
// and reports which stages it could clear.
#include <cstdint>
#include <ostream>
#include <string>

namespace koromu::autoplay {

struct StageRun {
  bool cleared = false;
  int ticks = 0;      // from the stage's set-up to its clear or loss (or the limit)
  int bestChain = 0;
};

struct StageAttempt {
  bool listEnded = false;  // the stage list ended before this stage
  int16_t settings[7] = {};
  StageRun run;
};

// One game of stage `stage` (1 and above) of the stage list under programFolder/Dat, entered
// through the title menu's continue line.
StageAttempt PlayStage(const std::string& programFolder, int stage, uint64_t seed, int tickLimit);

// The whole proof: one line per stage and a summary on `out`; 0 when every stage was cleared
// at least once, 1 otherwise (a broken stage list is reported on `errors`, also 1).
int ProveStages(const std::string& programFolder, int seeds, std::ostream& out, std::ostream& errors);

}  // namespace koromu::autoplay
