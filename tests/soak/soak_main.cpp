// The soak: koromu_soak FOLDER FAMILY SEED TICKS plays TICKS ticks of one shard and prints a
// line of what it went through; status 1 and the broken rule on the first fault.
#include <iostream>
#include <string>

#include "tests/soak/soak_shard.h"

namespace {

// Indexed by the game's state number, like Tally::ticksIn, so the order must follow the state
// values and a new state needs a name here.
const char* const kStateNames[] = {"title", "intro", "falling", "settling", "vanishing",
                                   "game-over", "clear", "ending", "options"};

}  // namespace

int main(int argc, char** argv) {
  using koromu::soak::Family;
  // The position found in this list is cast to Family, so the order must match that enumeration.
  const std::string families[] = {"stages", "original", "ending"};
  if (argc != 5) {
    std::cerr << "usage: koromu_soak FOLDER stages|original|ending SEED TICKS\n";
    return 2;
  }
  const std::string name = argv[2];
  int family = 0;
  while (family < 3 && families[family] != name) ++family;
  if (family == 3) {
    std::cerr << "koromu_soak: unknown family '" << name << "'\n";
    return 2;
  }
  const std::string label = "soak " + name + " seed " + argv[3];
  // A broken rule arrives here as an exception, and so does a SEED or TICKS that is not a number;
  // both end with status 1, while a wrong argument count or family has already returned 2.
  try {
    koromu::soak::Shard shard(argv[1], static_cast<Family>(family), std::stoull(argv[3]));
    const koromu::soak::Tally t = shard.run(std::stoll(argv[4]));
    std::string states;
    int visited = 0;
    for (int s = 0; s < static_cast<int>(t.ticksIn.size()); ++s)
      if (t.ticksIn[s] > 0) {
        ++visited;
        states += std::string(" ") + kStateNames[s] + "=" + std::to_string(t.ticksIn[s]);
      }
    // Each state was added with a space before it, and substr(1) drops the first of these.
    std::cout << label << ": ticks " << t.ticks << ", states " << visited << "/9 (" << states.substr(1) << "), stages cleared "
              << t.stagesCleared << ", games over " << t.gamesOver << ", endings " << t.endings << ", sessions " << t.sessions
              << ", pauses " << t.pauses << ", zooms " << t.zooms << ", stray keys " << t.strayKeys << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << label << ": " << error.what() << "\n";
    return 1;
  }
}
