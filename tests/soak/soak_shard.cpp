#include "tests/soak/soak_shard.h"

#include <algorithm>
#include <limits>

#include "game/stage_list.h"

namespace koromu::soak {

namespace {

constexpr int kGiveUpTicks = 20000;  // ten minutes of one stage: endless original games stop here

// Playable stages of the list: the records before the one that ends it.
int StagesInList(const std::string& folder) {
  const std::string path = folder + "Dat/MofuStage.dat";
  DiskFiles files;
  int n = 1;
  while (!EndsList(ReadStageRecords(files, path, n).back())) ++n;
  return n - 1;
}

}  // namespace

Shard::Shard(std::string programFolder, Family family, uint64_t seed)
    : folder_(std::move(programFolder)), family_(family), stages_(StagesInList(folder_)), random_(seed) {}

Tally Shard::run(long long ticks) {
  while (tally_.ticks < ticks) {
    if (!session_) openSession();
    playUntilMove(ticks - tally_.ticks);
  }
  return tally_;
}

void Shard::openSession() {
  // The continue stage the progress holds: one past the last stage is the record that ends the
  // list, which the title's continue line turns straight into the ending.
  int stage = below(stages_ + 1);
  if (family_ == Family::Ending) stage = chance(0.5) ? stages_ + 1 : stages_;
  sessionSeed_ = random_();
  session_ = std::make_unique<autoplay::HeadlessGame>(folder_, sessionSeed_, Progress{stage, 1 + below(2)});
  watch_ = GameWatch{};
  sessionUsed_ = false;
  state_ = NoState;
  ++tally_.sessions;
}

void Shard::playUntilMove(long long tickLimit) {
  bool ticked = false;  // play() shows the game once before its first tick
  Move move = Move::None;
  session_->play(static_cast<int>(std::min<long long>(tickLimit, std::numeric_limits<int>::max())), [&](const Game& g) {
    if (const std::string fault = watch_.check(g); !fault.empty()) fail(fault);
    if (g.State != state_) onEntering(g);
    // At most one move a tick: a key whose effect waits for the next tick (Space in the intro)
    // would otherwise be chosen again and again.
    if (!ticked) {
      ticked = true;
      return false;
    }
    ++tally_.ticks;
    ++tally_.ticksIn[g.State];
    ++inState_;
    ++gameTicks_;
    if (g.Score == -1) gameTicks_ = 0;  // a stage is being set up
    move = chooseMove(g);
    return move != Move::None;
  });
  make(move);
}

void Shard::onEntering(const Game& g) {
  state_ = g.State;
  inState_ = 0;
  waitFor_ = 0;
  switch (g.State) {
    case Title:
      waitFor_ = below(20);
      break;
    case OptionMenu:
      waitFor_ = below(10);
      break;
    case StageIntro:
      waitFor_ = below(80);  // past 50 the intro ends by itself
      break;
    case GameOver:
      ++tally_.gamesOver;
      waitFor_ = below(40);
      break;
    case StageClear:
      ++tally_.stagesCleared;
      waitFor_ = below(40);
      break;
    case Ending:
      ++tally_.endings;
      waitFor_ = 300 + below(3000);
      break;
    default:
      break;
  }
}

Shard::Move Shard::chooseMove(const Game& g) {
  switch (g.State) {
    case Title:
    case OptionMenu:
      return inState_ >= waitFor_ ? Move::Menu : Move::None;
    case StageIntro:
      if (inState_ == waitFor_) return Move::Space;
      return chance(0.05) ? Move::Stray : Move::None;
    case Falling:
    case Settling:
    case Vanishing:
      if (g.Paused) {
        if (tally_.ticks >= pauseUntil_) return Move::Unpause;
        return chance(0.2) ? Move::Stray : Move::None;
      }
      if (gameTicks_ > kGiveUpTicks || chance(1.0 / 30000)) return Move::Escape;
      if (chance(1.0 / 500)) return Move::Pause;
      if (chance(1.0 / 700)) return Move::Zoom;
      // While a pair falls the keys are the computer player's.
      return g.State != Falling && chance(0.02) ? Move::Stray : Move::None;
    case GameOver:
      if (g.StateTimer == 0) return chance(0.002) ? Move::Space : Move::None;  // retry before the slide ends
      if (inState_ < waitFor_) return chance(0.05) ? Move::Stray : Move::None;
      return chance(0.6) ? Move::Space : Move::Escape;
    case StageClear:
      if (inState_ < waitFor_) return chance(0.05) ? Move::Stray : Move::None;
      return chance(0.9) ? Move::Space : Move::Escape;
    case Ending:
      if (inState_ >= waitFor_) return Move::Escape;
      return chance(0.03) ? Move::Stray : Move::None;
    default:
      return Move::None;
  }
}

void Shard::make(Move move) {
  switch (move) {
    case Move::None:
      break;
    case Move::Menu:
      if (session_->game().State == Title)
        atTitle(session_->game());
      else
        atOptionMenu();
      break;
    case Move::Pause:
      ++tally_.pauses;
      pauseUntil_ = tally_.ticks + 1 + below(60);
      press(VK_F3);
      break;
    case Move::Unpause:
      press(VK_F3);
      break;
    case Move::Zoom:
      ++tally_.zooms;
      press(VK_F2);
      break;
    case Move::Stray: {
      ++tally_.strayKeys;
      const int key = below(255);
      press(static_cast<int16_t>(key < VK_ESCAPE ? key : key + 1));  // Escape has moves of its own
      break;
    }
    case Move::Escape:
      press(VK_ESCAPE);
      break;
    case Move::Space: {
      static constexpr int16_t kSpaces[] = {VK_SPACE, VK_RETURN, VK_Z, VK_X};  // all Space outside a fall
      press(kSpaces[below(4)]);
      break;
    }
  }
}

void Shard::atTitle(const Game& g) {
  if (sessionUsed_ && chance(0.5)) {
    session_.reset();  // back at the title: the next session starts from another continue stage
    return;
  }
  if (chance(0.02)) {
    press(VK_ESCAPE);  // closes the window
    session_.reset();
    return;
  }
  // Title lines: new game, continue, options.
  static constexpr double kLineOdds[3][3] = {{0.25, 0.65, 0.10}, {0.10, 0.05, 0.85}, {0.05, 0.85, 0.10}};
  const double* odds = kLineOdds[static_cast<int>(family_)];
  const double r = std::uniform_real_distribution<double>(0, 1)(random_);
  int line = r < odds[0] ? 0 : r < odds[0] + odds[1] ? 1 : 2;
  if (line == 1 && g.ContinueStage == 0) line = 0;  // the continue line is skipped
  static constexpr int16_t kArrows[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
  for (int i = below(4); i > 0; --i) press(kArrows[below(4)]);
  for (int i = 0; g.TitleCursor != line; ++i) {
    if (i == 3) fail("the title cursor never reaches line " + std::to_string(line));
    press(VK_DOWN);
  }
  sessionUsed_ = true;
  make(Move::Space);
}

void Shard::atOptionMenu() {
  // Arrows and the keypad's arrows, which the menu reads alike.
  static constexpr int16_t kMenuKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_NUMPAD8, VK_NUMPAD2, VK_NUMPAD4, VK_NUMPAD6, VK_NUMPAD5, VK_NUMPAD1, VK_NUMPAD3, VK_NUMPAD0};
  for (int i = family_ == Family::Original ? below(40) : below(6); i > 0; --i) press(kMenuKeys[below(12)]);
  sessionUsed_ = true;
  make(chance(0.05) ? Move::Escape : Move::Space);
}

void Shard::fail(const std::string& fault) const {
  const Game& g = session_->game();
  throw SoakFailure("session seed " + std::to_string(sessionSeed_) + ", tick " + std::to_string(tally_.ticks) + ", state " +
                    std::to_string(g.State) + ", stage " + std::to_string(g.Stage) + ": " + fault);
}

}  // namespace koromu::soak
