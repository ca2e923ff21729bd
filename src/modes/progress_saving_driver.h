#pragma once
// Keeps the progress file up to date while the game is played, not only at close: after each
// event, when what a close would write has changed (a stage reached or cleared, the zoom), it is
// written at once with the close's own writer. A crash or a power cut then loses nothing a close
// would have saved, and a page whose tab is closed, which never gets its close, keeps it too.
// A game whose progress is not saved (given, replayed, or an unreadable file) writes nothing.
#include <optional>
#include <string>

#include "game/game.h"
#include "toolkit/game_driver.h"

namespace koromu {

class ProgressSavingDriver : public GameDriver {
 public:
  // The game must be loaded; what a close would write then is where changes are counted from.
  ProgressSavingDriver(GameDriver& inner, Game& game) : inner_(inner), game_(game), written_(game.ProgressToSave()) {}

  void keyPressed(int16_t code) override;
  void tickDue() override;
  void closeAsked() override { inner_.closeAsked(); }  // the close writes the file itself

 private:
  void saveIfChanged();

  GameDriver& inner_;
  Game& game_;
  std::optional<std::string> written_;
};

}  // namespace koromu
