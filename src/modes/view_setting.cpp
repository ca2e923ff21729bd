/*
 * Reads the view setting as a flag and writes the chosen one back; only a file with exactly the
 * bytes of kSymbols turns the symbols on.
 */
#include "modes/view_setting.h"

namespace koromu {

namespace {

constexpr std::string_view kSymbols = "symbols\n", kPlain = "plain\n";

}  // namespace

SymbolViewFile::SymbolViewFile(Files& files, std::string path)
    : files_(files),
      path_(std::move(path)),
      written_(files_.read(path_, kSmallFileLimit).bytes == kSymbols),
      chosen_(written_) {}

bool SymbolViewFile::write() {
  const bool symbols = chosen_;
  const std::string bytes(symbols ? kSymbols : kPlain);
  if (!status_.record(path_, files_.replace(path_, [bytes](const std::optional<std::string>&) { return bytes; })))
    return false;
  // Set only after a recorded success: a failed write leaves written_ as it was, so behind() can
  // still see the difference.
  written_ = symbols;
  return true;
}

}  // namespace koromu
