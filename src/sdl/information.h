#pragma once
// A line that tells how the game runs (the faces it draws in), not that anything went wrong: the
// window writes it on standard error with its other words, the page's console shows it as
// information (browser/information.cpp).
#include <string>

namespace koromu {

void SayInformation(const std::string& line);

}  // namespace koromu
