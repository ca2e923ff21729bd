#pragma once
// The texts of the option screen: each line's label and the label of each of its values.
#include <cstdint>
#include <string>

#include "input/option_table.h"

namespace koromu {

// The line's label, "クリア条件:" for line 0; empty outside 0..7.
std::string OptionLineLabel(int line);

// The text of value `value` of option line `line` ("とことん" for line 0, value 0); empty when
// the value is outside the line's range.
std::string OptionValueLabel(int line, int16_t value);

}  // namespace koromu
