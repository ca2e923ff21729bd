#include "browser/browser_files.h"

#include <emscripten.h>

namespace koromu {

std::string BrowserFiles::replace(const std::string& path, std::string_view bytes) {
  const std::string failure = memory_.replace(path, bytes);
  if (failure.empty()) KeepInBrowser(path);
  return failure;
}

void KeepInBrowser(const std::string& path) {
  EM_ASM({ Module.koromuKeep(UTF8ToString($0)); }, path.c_str());
}

}  // namespace koromu
