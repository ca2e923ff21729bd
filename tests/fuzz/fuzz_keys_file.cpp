// Any bytes as the player's keys file: every line applies or is said, naming its line, with no
// control byte of the file reaching the message; no key is given two meanings; and the listing
// of what is in force, read back, gives the same lines and says nothing.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "modes/keys_file.h"

namespace {

// Keys named by one to four letters, digits or '=', in any case.
const koromu::KeyNames kNames{
    [](const std::string& name) {
      if (name.empty() || name.size() > 4) return 0;
      int key = 0;
      for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '=') return 0;
        key = key * 128 + std::toupper(static_cast<unsigned char>(c));
      }
      return key;
    },
    [](int key) {
      std::string name;
      for (; key; key /= 128) name.insert(name.begin(), static_cast<char>(key % 128));
      return name;
    }};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ostringstream errors;
  const auto lines = koromu::ParseKeysFile(text, "K", kNames, errors);
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (lines[i].key == lines[j].key) __builtin_trap();
  std::istringstream said(errors.str());
  for (std::string message; std::getline(said, message);) {
    if (message.rfind("koromu: the keys file K, line ", 0) != 0) __builtin_trap();
    for (unsigned char c : message)
      if (c < 0x20 || c == 0x7F) __builtin_trap();
  }
  const std::string listing = koromu::KeysListing("K", lines, kNames);
  std::ostringstream again;
  if (koromu::KeysListing("K", koromu::ParseKeysFile(listing, "K", kNames, again), kNames) != listing) __builtin_trap();
  if (!again.str().empty()) __builtin_trap();
  return 0;
}
