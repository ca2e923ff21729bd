#include "toolkit/sdl/sdl_app.h"

#include <iostream>

namespace koromu {

int RunWindow(const CommandLine&, const std::string&) {  // placeholder: the SDL window comes next
  std::cerr << "koromu: the window is not built yet\n";
  return 1;
}

}  // namespace koromu
