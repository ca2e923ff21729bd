// The page's console keeps warnings for what went wrong; this is information.
#include "sdl/information.h"

#include <emscripten.h>

namespace koromu {

void SayInformation(const std::string& line) {
  EM_ASM({ console.info(UTF8ToString($0)); }, line.c_str());
}

}  // namespace koromu
