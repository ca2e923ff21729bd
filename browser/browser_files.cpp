/*
 * Replaces files through memory_ and, once that succeeds, has the page's script keep the saves.
 */
#include "browser/browser_files.h"

#include <emscripten.h>

namespace koromu {

std::string BrowserFiles::replace(const std::string& path, std::string_view bytes) {
  const std::string failure = memory_.replace(path, bytes);
  if (failure.empty()) KeepSavesInBrowser();
  return failure;
}

void KeepSavesInBrowser() {
  EM_ASM({ Module.koromuKeepSaves(); });
}

}  // namespace koromu
