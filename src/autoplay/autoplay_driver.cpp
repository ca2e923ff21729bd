/*
 * Passes each key and tick to the inner driver first, then lets the computer player answer the
 * state that results.
 */
#include "autoplay/autoplay_driver.h"

namespace koromu::autoplay {

void AutoplayDriver::keyPressed(int16_t code) {
  inner_.keyPressed(code);
  playerLooks();
}

void AutoplayDriver::tickDue() {
  inner_.tickDue();
  playerLooks();
}

void AutoplayDriver::playerLooks() {
  // Keys go to inner_ and not to this class's keyPressed, which would make the player look again
  // after each one.
  player_.afterEvent(game_, [this](int16_t key) { inner_.keyPressed(key); });
}

}  // namespace koromu::autoplay
