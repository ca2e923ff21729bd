#pragma once
// The title menu's cursor, as the keys move it.
#include <cstdint>

namespace koromu {

// The line TitleCursor moves to from `line` at Down or Right (down) or at Up or Left: the three
// lines wrap both ways, and "コンティニュー" is passed over while ContinueStage is 0.
int16_t TitleLineAfter(int16_t line, bool down, int16_t continueStage);

}  // namespace koromu
