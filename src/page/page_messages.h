#pragma once
// What the program tells the page around it (page/page.js shows it).
#include <string>

namespace koromu {

enum class PageMessage {
  Refused,  // the address is not one the page takes: why, and what it takes
  Stopped,  // the game could not start or ran into its own fatal error: why
  Ended,    // the game closed itself (Esc on the title); a click or a key starts it again
};

void SayInPage(PageMessage kind, const std::string& text);
// A file the page offers for download at any moment, under this label.
void OfferInPage(const std::string& label, const std::string& path);
// Whether a game is under way (neither the title nor the option menu, and not ended), and the
// zoom the game is laid out at.
void TellPageState(bool playing, int zoom);

}  // namespace koromu
