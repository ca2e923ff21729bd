// The page's fonts are cut down to the characters found in the game's string literals
// (scripts/drawn_characters.py). A tour of every screen, every option value and a played stage, a
// game over, a stage clear and the ending shows that the game draws nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "autoplay/autoplay_driver.h"
#include "game/game.h"
#include "game/player_driver.h"
#include "game/stage_list.h"
#include "headless/headless_toolkit.h"
#include "input/option_table.h"

namespace koromu {
namespace {

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) point = point << 6 | (utf8[i + k] & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

// Everything the game has printed on the playfield or put in a caption so far.
class Tour {
 public:
  explicit Tour(std::optional<Progress> progress) : tk_(HeadlessToolkit::Config{KOROMU_SOURCE_DIR "/", 11}) {
    tk_.keepDrawLog = true;
    game_.ProgressOverride = progress;
    game_.Form_Load();
    look();
  }

  void keys(std::initializer_list<int16_t> codes) {
    for (int16_t code : codes) {
      game_.Pict_KeyDown(code, 0);
      look();
    }
  }
  // Ticks, the computer player steering when asked, until the game is in `state` or the ticks run out.
  void ticksUntil(int16_t state, int most, bool steered) {
    for (int i = 0; i < most && game_.State != state; ++i) {
      tk_.clock.tick();
      steered ? autoplayer_.tickDue() : game_.Timer1_Timer();
      look();
    }
  }
  const Game& game() const { return game_; }
  const std::set<std::string>& drawn() const { return drawn_; }
  const std::set<int16_t>& states() const { return states_; }

 private:
  void look() {
    for (const std::string& entry : tk_.drawLog)
      if (entry.rfind("text ", 0) == 0) {
        size_t at = 0;
        for (int field = 0; field < 4; ++field) at = entry.find(' ', at) + 1;
        drawn_.insert(entry.substr(at));
      }
    tk_.drawLog.clear();
    const Form& f = tk_.form;
    for (const Control* c : {&f.LbStageLb, &f.LbStage, &f.LbHiScoreLb, &f.LbHiScore, &f.LbScoreLb, &f.LbScore, &f.LbMofu,
                             &f.LbClear})
      drawn_.insert(c->caption);
    states_.insert(game_.State);
  }

  HeadlessToolkit tk_;
  Game game_{tk_};
  PlayerDriver player_{game_};
  autoplay::AutoplayDriver autoplayer_{player_, game_};
  std::set<std::string> drawn_;
  std::set<int16_t> states_;
};

TEST(DrawnCharacters, EveryCharacterTheGameDrawsIsInThePagesFonts) {
  std::ifstream in(KOROMU_PAGE "/fonts/characters.txt", std::ios::binary);
  ASSERT_TRUE(in) << "no " KOROMU_PAGE "/fonts/characters.txt";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<char32_t> list = CodePoints(text);
  const std::set<char32_t> kept(list.begin(), list.end());

  std::set<std::string> drawn;
  std::set<int16_t> states;
  const auto gather = [&](const Tour& tour) {
    drawn.insert(tour.drawn().begin(), tour.drawn().end());
    states.insert(tour.states().begin(), tour.states().end());
  };
  {
    // The option menu through every value of every line, an original game paused and played on
    // with chains, then stage 1 played to its clear and the next stage lost by doing nothing.
    Tour tour(Progress{0, 1});
    tour.keys({VK_DOWN, VK_SPACE});
    for (int line = 0; line < kOptionLines; ++line) {
      for (int value = 0; value < kOptionCounts[line]; ++value) tour.keys({VK_RIGHT});
      tour.keys({VK_DOWN});
    }
    tour.keys({VK_SPACE});
    tour.ticksUntil(Falling, 2000, true);
    tour.keys({VK_F3, VK_F3});
    tour.ticksUntil(GameOver, 6000, true);
    tour.keys({VK_ESCAPE, VK_ESCAPE, VK_UP, VK_SPACE});
    tour.ticksUntil(StageClear, 20000, true);
    tour.keys({VK_SPACE});
    tour.ticksUntil(GameOver, 20000, false);
    gather(tour);
  }
  {
    // Continued at the record that ends the shipped list: the ending.
    DiskFiles disk;
    const std::string list = *StageListBytes(disk, StageListPath(KOROMU_SOURCE_DIR "/"));
    Tour tour(Progress{static_cast<int>(ParseWholeStageList(list, "MofuStage.dat").size()), 2});
    tour.keys({VK_DOWN, VK_SPACE});
    tour.ticksUntil(Title, 3000, false);
    gather(tour);
  }
  for (int16_t state : {Title, OptionMenu, StageIntro, Falling, Vanishing, GameOver, StageClear, Ending})
    EXPECT_TRUE(states.count(state)) << "the tour never reached state " << state;
  EXPECT_TRUE(drawn.count("考え中…")) << "the tour never paused";
  for (const std::string& shown : drawn)
    for (char32_t c : CodePoints(shown))
      EXPECT_TRUE(kept.count(c)) << "U+" << std::hex << static_cast<uint32_t>(c) << " of '" << shown << "' is not in the page's fonts";
}

}  // namespace
}  // namespace koromu
