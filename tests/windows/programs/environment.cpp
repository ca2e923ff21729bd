// The C runtime's copy of the environment and Windows' own, both of which SDL may read; an empty
// value takes the name away.
#include "tests/sdl/environment.h"

#include <cstdlib>

namespace koromu {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  _putenv_s(name.c_str(), value.value_or("").c_str());
}

}  // namespace koromu
