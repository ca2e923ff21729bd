/*
 * Sends each line to std::cerr, which is flushed without std::endl.
 */
#include "sdl/information.h"

#include <iostream>

namespace koromu {

void SayInformation(const std::string& line) { std::cerr << line << '\n'; }

}  // namespace koromu
