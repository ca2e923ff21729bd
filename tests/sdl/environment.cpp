/*
 * Changes one variable of the process's environment, overwriting a value already there.
 */
#include "tests/sdl/environment.h"

#include <cstdlib>

namespace koromu {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
}

}  // namespace koromu
