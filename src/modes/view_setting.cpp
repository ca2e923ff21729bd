#include "modes/view_setting.h"

namespace koromu {

namespace {

constexpr std::string_view kSymbols = "symbols\n", kPlain = "plain\n";

}  // namespace

bool ReadSymbolView(Files& files, const std::string& path) {
  return files.read(path, kSmallFileLimit).bytes == kSymbols;
}

std::string WriteSymbolView(Files& files, const std::string& path, bool symbols) {
  return files.replace(path, symbols ? kSymbols : kPlain);
}

}  // namespace koromu
