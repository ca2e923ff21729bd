#pragma once
#include <string>

namespace koromu {

// Gives the program's messages a place to go. A terminal's or a session's standard error always
// is one; a Windows program started with no console and no standard handles (the window game
// from the Explorer) writes them to the parent's console when there is one, else to koromu.log in
// logFolder.
void PlaceMessages(const std::string& logFolder);

}  // namespace koromu
