// How long the computer player takes to choose a placement, on positions from real games:
// the default original rules and a wide well with more colours.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "autoplay/headless_game.h"

namespace koromu::autoplay {
namespace {

struct Position {
  BoardModel board;
  Pair current, next;
  Goal goal;
};

// Plays a game with the computer player and keeps every position in which a new pair appeared:
// stage 1 of a one-stage list, or the original mode's first settings when there is no record.
std::vector<Position> Positions(const char* stageRecord) {
  const auto folder = std::filesystem::temp_directory_path() / "koromu-planner-bench";
  std::filesystem::create_directories(folder / "Dat");
  std::ofstream(folder / "Dat" / "MofuStage.dat") << (stageRecord ? stageRecord : "") << "\n0,0,0,0,0,0,0\n";
  HeadlessGame session(folder.string() + "/", 7, Progress{0, 1});
  if (!stageRecord) session.press(VK_DOWN);  // to the original mode
  session.press(VK_SPACE);
  session.press(VK_SPACE);
  std::vector<Position> positions;
  bool wasFalling = false;
  session.play(20000, [&](const Game& g) {
    if (g.State == Falling && !wasFalling)
      positions.push_back({BoardModel::FromGame(g),
                           {static_cast<int8_t>(g.PivotColor), static_cast<int8_t>(g.ChildColor)},
                           {static_cast<int8_t>(g.NextPivotColor), static_cast<int8_t>(g.NextChildColor)},
                           Goal::FromClearType(g.ClearType, g.Remaining)});
    wasFalling = g.State == Falling;
    return g.State == GameOver || g.State == StageClear || positions.size() >= 300;
  });
  return positions;
}

void ChoosePlacement(benchmark::State& state, const char* stageRecord) {
  const std::vector<Position> positions = Positions(stageRecord);
  const Planner planner;
  std::size_t i = 0;
  for (auto _ : state) {
    const Position& p = positions[i++ % positions.size()];
    benchmark::DoNotOptimize(planner.choose(p.board, p.current, p.next, p.goal));
  }
  state.counters["positions"] = static_cast<double>(positions.size());
}

BENCHMARK_CAPTURE(ChoosePlacement, original_mode_4_colours_width_6, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChoosePlacement, vanish_150_6_colours_width_12, "150,6,4,10,12,2,0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChoosePlacement, chain_9_width_8, "9,4,4,20,8,0,0")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koromu::autoplay

BENCHMARK_MAIN();
