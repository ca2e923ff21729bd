/*
 * Passes the program's messages to functions on the page's Module object, which must be there
 * before the first call. Texts cross as pointers that UTF8ToString copies during the call, so the
 * strings need not outlive it.
 */
#include "page/page_messages.h"

#include <emscripten.h>

namespace koromu {

namespace {

const char* KindName(PageMessage kind) {
  switch (kind) {
    case PageMessage::Refused: return "refused";
    case PageMessage::Stopped: return "stopped";
    case PageMessage::Ended: return "ended";
  }
  return "";
}

}  // namespace

void SayInPage(PageMessage kind, const std::string& text) {
  EM_ASM({ Module.koromuSay(UTF8ToString($0), UTF8ToString($1)); }, KindName(kind), text.c_str());
}

void OfferInPage(const std::string& label, const std::string& path) {
  EM_ASM({ Module.koromuOffer(UTF8ToString($0), UTF8ToString($1)); }, label.c_str(), path.c_str());
}

void TellPageState(bool playing, int zoom) {
  // The bool crosses as a number; !! makes it true or false again.
  EM_ASM({ Module.koromuState(!!$0, $1); }, playing, zoom);
}

}  // namespace koromu
