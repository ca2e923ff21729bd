/*
 * Gives each falling pair one set of keys: pairHandled_ blocks a second set until the game leaves
 * the Falling state, which readies it for the next pair.
 */
#include "autoplay/autoplayer.h"

#include "game/game.h"

namespace koromu::autoplay {

void AutoPlayer::afterEvent(const Game& game, const KeyPress& press) {
  if (game.State != Falling) {
    pairHandled_ = false;
    return;
  }
  // A pair that appears during a pause stays unhandled and gets its keys after the first event
  // once play resumes.
  if (pairHandled_ || game.Paused) return;
  pairHandled_ = true;
  const BoardModel board = BoardModel::FromGame(game);
  const auto placement = planner_.choose(board, {static_cast<int8_t>(game.PivotColor), static_cast<int8_t>(game.ChildColor)},
                                         {static_cast<int8_t>(game.NextPivotColor), static_cast<int8_t>(game.NextChildColor)},
                                         Goal::FromClearType(game.ClearType, game.Remaining));
  if (placement)
    for (int16_t key : placement->keys) press(key);
  // Sent even when the planner found no placement.
  press(VK_DOWN);
}

}  // namespace koromu::autoplay
