#pragma once
// The player's own keys: MofuKeys.dat beside the progress file, which the player writes and the
// game only reads. Each line "KEY = GAMEKEY" says that the key named KEY (the window layer's name
// for it) stands for GAMEKEY, one of the keys the game or the window answers, or for none; a key
// no line names stands for itself. Only the window game reads it, never a scripted run or a replay.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/files.h"

namespace koromu {

inline constexpr const char* kKeysFile = "MofuKeys.dat";

// The window layer's names of keys.
struct KeyNames {
  std::function<int(const std::string&)> keyNamed;  // 0 when no key has the name
  std::function<std::string(int)> nameOf;           // a name that keyNamed knows again
};

// One line in force.
struct KeyLine {
  int key = 0;          // as KeyNames names it
  int16_t gameKey = 0;  // the virtual-key code it stands for; 0: none, the key does nothing
};

// The lines of the file's text that apply, in their order. Blank lines and those starting with
// '#' are skipped, so the key named "#" is written "Hash"; a bad line (no '=', a key or game key
// unknown, a key named again, a NUL byte) is said on `errors` with the file and line, and the
// rest applies.
std::vector<KeyLine> ParseKeysFile(std::string_view text, const std::string& path, const KeyNames& names,
                                   std::ostream& errors);

// The file's lines in force. A missing file has none; one that cannot be read or is larger than
// 64 KiB is said on `errors` and gives none, so the usual keys apply.
std::vector<KeyLine> ReadKeysFile(Files& files, const std::string& path, const KeyNames& names,
                                  std::ostream& errors);

// What --keys prints: a comment line naming the file, then each line in force in the file's own
// format, so that the text saved as the file gives the same lines again.
std::string KeysListing(const std::string& path, const std::vector<KeyLine>& lines, const KeyNames& names);

}  // namespace koromu
