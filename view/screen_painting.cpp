// Outlined text and the painting of every screen.
#include "game/game.h"

namespace koromu {

void Game::DrawText(const std::string&, int16_t, int16_t, uint32_t, bool) {}  // placeholder: screens issue
void Game::DrawMenuItem(const std::string&, bool, int16_t, bool) {}  // placeholder: screens issue
void Game::Pict_Paint() {}  // placeholder: comes with the screens issue
std::string Game::ClearTimeText() const { return ""; }  // placeholder: comes with the screens issue

}  // namespace koromu
