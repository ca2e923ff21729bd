/*
 * Turns the query of the page's address into arguments for the command line's parser.
 * PageArguments cuts the query at each &, then each part at its first =, and only then decodes
 * name and value, so an encoded & or = stays inside its text.
 */
#include "page/page_address.h"

#include <algorithm>
#include <optional>

#include "app/command_line.h"

namespace koromu {

const char* const kPageUsage = "the page takes ?seed=N, ?progress=C,Z, ?autoplay, ?record and ?trace, joined by &";

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// As a form encodes it: + for a space, %XX for any byte; a % without two hex digits stays.
std::string Decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      // For %2C this is 2 * 16 + 12 = 44, a comma, so progress=3%2C5 gives 3,5.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> PageArguments(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::vector<std::string> args;
  while (!query.empty()) {
    // With no & left, find gives npos and the minimum makes the part all that remains.
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view part = query.substr(0, end);
    // Drops the & as well. In seed=7&trace, end is 6 and trace remains; then end is 5, and 6 is
    // held to the size 5, which empties the query and ends the loop.
    query.remove_prefix(std::min(end + 1, query.size()));
    if (part.empty()) continue;
    const size_t equals = part.find('=');
    const std::string name = Decoded(part.substr(0, equals));
    // A name without = has no value, while one with = and nothing after it has an empty value,
    // which still counts as given.
    const std::optional<std::string> value =
        equals == std::string_view::npos ? std::nullopt : std::optional<std::string>(Decoded(part.substr(equals + 1)));
    if (name == "seed" || name == "progress") {
      args.push_back("--" + name);
      if (value) args.push_back(*value);  // without one the command line says it needs one
    } else if (name == "autoplay" || name == "record" || name == "trace") {
      if (value) throw CommandLineError("?" + name + " takes no value, not '" + *value + "'");
      args.push_back("--" + name);
      if (name == "record") args.push_back(kPageRecording);
      if (name == "trace") args.push_back(kPageTrace);
    } else {
      throw CommandLineError("the page has no ?" + name);
    }
  }
  return args;
}

}  // namespace koromu
