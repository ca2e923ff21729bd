#include "autoplay/stage_prover.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "autoplay/headless_game.h"
#include "toolkit/printable.h"

namespace koromu::autoplay {

namespace {

constexpr int kTickLimit = 40000;  // twenty minutes of play: a stage not cleared by then counts as lost

}  // namespace

StageAttempt PlayStage(const std::string& programFolder, int stage, uint64_t seed, int tickLimit) {
  HeadlessGame session(programFolder, seed, Progress{stage, 1});
  const Game& game = session.game();
  // The title menu's second line continues from the stage the progress holds.
  session.press(VK_DOWN);
  session.press(VK_SPACE);
  StageAttempt attempt;
  if (game.State == Ending) {
    attempt.listEnded = true;
    return attempt;
  }
  const int16_t settings[7] = {game.ClearType, game.ColorCount, game.LinkCount, game.DropWait,
                               game.FieldWidth, game.GarbageRate, game.InitialFill};
  std::copy(std::begin(settings), std::end(settings), attempt.settings);
  if (game.State == StageIntro) session.press(VK_SPACE);
  attempt.run.ticks = session.play(tickLimit, [](const Game& g) { return g.State == StageClear || g.State == GameOver; });
  attempt.run.cleared = game.State == StageClear;
  attempt.run.bestChain = session.bestChain();
  return attempt;
}

int ProveStages(const std::string& programFolder, int seeds, std::ostream& out, std::ostream& errors) {
  std::map<int, std::vector<StageAttempt>> results;
  // Stages that could not be played: their record could not be read, or anything else stopped the
  // game (a failed allocation), which must not end the program from a worker thread.
  std::map<int, std::string> failures;
  std::mutex lock;
  std::atomic<int> nextStage{1};
  std::atomic<int> listEnd{std::numeric_limits<int>::max()};  // the first stage past the list
  // Workers take whole stages in order; past the list's end there is nothing more to take, and
  // a stage taken beyond the end may fail to read, which only counts for stages inside it.
  const auto work = [&] {
    for (int stage = nextStage++; stage < listEnd; stage = nextStage++) {
      std::vector<StageAttempt> attempts;
      try {
        for (int seed = 0; seed < seeds; ++seed) {
          StageAttempt a = PlayStage(programFolder, stage, 1000003ull * stage + seed, kTickLimit);
          if (a.listEnded) {
            for (int end = listEnd; stage < end && !listEnd.compare_exchange_weak(end, stage);) {}
            return;
          }
          attempts.push_back(a);
        }
      } catch (const std::exception& error) {
        std::lock_guard<std::mutex> guard(lock);
        failures[stage] = error.what();
        return;
      }
      std::lock_guard<std::mutex> guard(lock);
      results[stage] = std::move(attempts);
    }
  };
  const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  if (!failures.empty() && failures.begin()->first < listEnd) {
    errors << "koromu: " << Printable(failures.begin()->second) << "\n";
    return 1;
  }
  results.erase(results.lower_bound(listEnd), results.end());

  std::vector<int> never;
  for (const auto& [stage, attempts] : results) {
    int cleared = 0, bestChain = 0;
    std::vector<int> ticks;
    for (const StageAttempt& a : attempts) {
      cleared += a.run.cleared;
      bestChain = std::max(bestChain, a.run.bestChain);
      ticks.push_back(a.run.ticks);
    }
    std::sort(ticks.begin(), ticks.end());
    const int16_t* s = attempts.front().settings;
    out << "stage " << stage << " settings " << s[0] << "," << s[1] << "," << s[2] << "," << s[3] << "," << s[4]
        << "," << s[5] << "," << s[6] << " cleared " << cleared << "/" << attempts.size() << " median_ticks "
        << ticks[ticks.size() / 2] << " best_chain " << bestChain << "\n";
    if (cleared == 0) never.push_back(stage);
  }
  out << "stages " << results.size() << " never_cleared " << never.size();
  for (int stage : never) out << " " << stage;
  out << "\n";
  return never.empty() && !results.empty() ? 0 : 1;
}

}  // namespace koromu::autoplay
