/*
 * Turns the text of a keys file into pairs of a window-layer key and the virtual-key code it
 * stands for, and such pairs back into text. ReadKeysFile fetches the bytes and hands them to
 * ParseKeysFile, which looks both names up and reports each bad line without giving up the rest.
 * KeysListing goes the other way with the same spelling helpers, so its output can be parsed
 * again. Nothing is kept between calls: the caller holds the list.
 */
#include "modes/keys_file.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "game/key_codes.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

// ReadKeysFile asks for one byte more than this, so a file of exactly 65536 bytes passes and a
// longer one is told apart without being read whole.
constexpr size_t kMostBytes = 64 * 1024;

struct GameKey {
  std::string_view name;
  int16_t code;
};

// The keys the game's key handler or the window answers; the keypad keys are those that stand
// for arrows.
constexpr GameKey kGameKeys[] = {
    {"Left", VK_LEFT},         {"Up", VK_UP},             {"Right", VK_RIGHT},       {"Down", VK_DOWN},
    {"Space", VK_SPACE},       {"Z", VK_Z},               {"X", VK_X},               {"Return", VK_RETURN},
    {"Shift", VK_SHIFT},       {"N", VK_N},               {"Escape", VK_ESCAPE},     {"F2", VK_F2},
    {"F3", VK_F3},             {"F4", VK_F4},             {"F11", VK_F11},           {"Keypad 0", VK_NUMPAD0},
    {"Keypad 1", VK_NUMPAD1},  {"Keypad 2", VK_NUMPAD2},  {"Keypad 3", VK_NUMPAD3},  {"Keypad 4", VK_NUMPAD4},
    {"Keypad 5", VK_NUMPAD5},  {"Keypad 6", VK_NUMPAD6},  {"Keypad 8", VK_NUMPAD8},  {"none", 0},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so "F1" does not match "F11". The casts keep
  // bytes above 127 from reaching tolower as negative values, which is undefined.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Returns an entry of the static table, so the pointer stays valid. Null means an unknown name,
// which differs from "none": that is a found entry whose code is 0.
const GameKey* GameKeyNamed(std::string_view name) {
  for (const GameKey& key : kGameKeys)
    if (SameIgnoringCase(key.name, name)) return &key;
  return nullptr;
}

// Code 0 finds the table's own "none" entry; a code outside the table falls through to the same
// word.
std::string_view GameKeyName(int16_t code) {
  for (const GameKey& key : kGameKeys)
    if (key.code == code) return key.name;
  return "none";
}

// Stripping '\r' as well lets files with CRLF line ends parse like those with plain line feeds.
// The result is a view into the caller's text, empty when there is nothing but blanks.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Quoted(std::string_view bytes) { return "'" + Printable(bytes) + "'"; }

// The window layer names a key "#", which would start a comment: the file spells it so.
constexpr std::string_view kHashSpelling = "Hash";

// The reverse of NameInFile: "Hash" in any letter case becomes "#", and other names are passed on
// as written.
int KeyNamedInFile(const std::string& name, const KeyNames& names) {
  return names.keyNamed(SameIgnoringCase(name, kHashSpelling) ? "#" : name);
}

std::string NameInFile(int key, const KeyNames& names) {
  const std::string name = names.nameOf(key);
  return name == "#" ? std::string(kHashSpelling) : name;
}

std::string GameKeyList() {
  std::string list;
  for (const GameKey& key : kGameKeys) list += (list.empty() ? "" : ", ") + std::string(key.name);
  return list;
}

}  // namespace

std::vector<KeyLine> ParseKeysFile(std::string_view text, const std::string& path, const KeyNames& names,
                                   std::ostream& errors) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the mark some editors begin with
  std::vector<KeyLine> lines;
  // Runs parallel to `lines`: both are pushed together, so one index serves for both.
  std::vector<int> lineOf;  // the line number of each in force
  int number = 0;
  while (!text.empty()) {
    // A last line without a line feed gives npos, cut here to the text's size. For "Z = X" end is
    // 5, and removing min(6, 5) bytes leaves the text empty, which ends the loop.
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const auto skipped = [&](const std::string& why) {
      errors << "koromu: the keys file " << Printable(path) << ", line " << number << " is skipped: " << why << '\n';
    };
    // No key's name holds one, and a name is passed on up to the first.
    if (line.find('\0') != std::string_view::npos) {
      skipped(Quoted(line) + " holds a NUL byte");
      continue;
    }
    // The last '=' divides it: a key may be named "=", no game key is.
    const size_t equals = line.rfind('=');
    // For "= = Space" the last '=' is at index 2, so the key name is "=" and the game key "Space".
    // Without any '=' both parts come out empty and the line is refused below.
    const std::string keyName(Trimmed(line.substr(0, equals == std::string_view::npos ? 0 : equals)));
    const std::string_view gameKeyName = equals == std::string_view::npos ? "" : Trimmed(line.substr(equals + 1));
    if (keyName.empty() || gameKeyName.empty()) {
      skipped(Quoted(line) + " is not KEY = GAMEKEY");
      continue;
    }
    const int key = KeyNamedInFile(keyName, names);
    const GameKey* gameKey = GameKeyNamed(gameKeyName);
    // Only accepted lines are searched, so the first valid line for a key wins, and a line skipped
    // for a bad game key leaves its key free for a later one. Keys are compared by number, which
    // also catches one key written in two ways.
    const auto earlier = std::find_if(lines.begin(), lines.end(), [key](const KeyLine& l) { return l.key == key; });
    if (key == 0)
      skipped("no key is named " + Quoted(keyName));
    else if (!gameKey)
      skipped(Quoted(gameKeyName) + " is none of the keys a key can stand for (" + GameKeyList() + ")");
    else if (earlier != lines.end())
      skipped(Quoted(keyName) + " is given its meaning on line " + std::to_string(lineOf[earlier - lines.begin()]) +
              " already");
    else {
      lines.push_back({key, gameKey->code});
      lineOf.push_back(number);
    }
  }
  return lines;
}

std::vector<KeyLine> ReadKeysFile(Files& files, const std::string& path, const KeyNames& names,
                                  std::ostream& errors) {
  const FileRead file = files.read(path, kMostBytes + 1);
  if (file.missing()) return {};
  const auto ignored = [&](const std::string& why) {
    errors << "koromu: the keys file " << Printable(path) << " " << why << "; the usual keys apply\n";
    return std::vector<KeyLine>{};
  };
  // Every failure past a missing file goes through `ignored`, so the player is told why the file
  // had no effect.
  if (!file.bytes) return ignored("cannot be read: " + file.failure);
  if (file.bytes->size() > kMostBytes) return ignored("is larger than 64 KiB");
  return ParseKeysFile(*file.bytes, path, names, errors);
}

std::string KeysListing(const std::string& path, const std::vector<KeyLine>& lines, const KeyNames& names) {
  std::string listing = "# the keys of " + Printable(path) + "\n";
  for (const KeyLine& line : lines) listing += NameInFile(line.key, names) + " = " + std::string(GameKeyName(line.gameKey)) + "\n";
  return listing;
}

}  // namespace koromu
