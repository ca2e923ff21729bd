#pragma once
// Keeps the game's files up to date while it plays, not only at close: after each event, each
// file the game holds a change for (the progress after a stage reached or cleared or a zoom, the
// view F4 chose) is written at once, the progress with the close's own writer, and one whose write
// failed again later (KeptFile). A crash or a power cut then loses nothing a close would have
// saved, and a page whose tab is closed, which never gets its close, keeps it too. A game whose
// progress is not saved (given, replayed, or a file left alone) writes none.
#include <utility>
#include <vector>

#include "modes/kept_file.h"
#include "toolkit/game_driver.h"

namespace koromu {

class SavingDriver : public GameDriver {
 public:
  // The game must be loaded: what it holds then is where changes are counted from.
  SavingDriver(GameDriver& inner, Toolkit& tk, std::vector<KeptFile*> files)
      : inner_(inner), tk_(tk), files_(std::move(files)) {}

  void keyPressed(int16_t code) override;
  void tickDue() override;
  void closeAsked() override { inner_.closeAsked(); }  // the close writes the progress itself

 private:
  void keepFiles();

  GameDriver& inner_;
  Toolkit& tk_;
  std::vector<KeptFile*> files_;
};

}  // namespace koromu
