// The player's keys file: its lines, the bad ones said and skipped, the file too big or not a
// file, and --keys's listing read back as the same file.
#include "modes/keys_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

#include "game/key_codes.h"
#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

// A few keys under names as the window layer gives them; any case finds them.
const KeyNames kNames{
    [](const std::string& name) {
      static const std::map<std::string, int> keys = {{"a", 'a'}, {"b", 'b'}, {"left", 1080}, {"keypad 4", 1092},
                                                      {"=", '='}, {"#", '#'}, {"\xC3\xA9", 0xE9}};
      std::string lower;
      for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const auto found = keys.find(lower);
      return found == keys.end() ? 0 : found->second;
    },
    [](int key) -> std::string {
      static const std::map<int, std::string> names = {{'a', "A"}, {'b', "B"}, {1080, "Left"}, {1092, "Keypad 4"},
                                                       {'=', "="}, {'#', "#"}, {0xE9, "\xC3\xA9"}};
      return names.at(key);
    }};

std::string Listed(const std::vector<KeyLine>& lines) {
  const std::string listing = KeysListing("K", lines, kNames);
  return listing.substr(listing.find('\n') + 1);
}

struct FileCase {
  std::string text;
  std::string inForce;   // as --keys lists them, without its first line
  std::string messages;  // what is said, "@" for "koromu: the keys file K, line "
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class KeysFileLines : public ::testing::TestWithParam<FileCase> {};

TEST_P(KeysFileLines, ApplyOrAreSaidAndSkipped) {
  std::ostringstream errors;
  const std::vector<KeyLine> lines = ParseKeysFile(GetParam().text, "K", kNames, errors);
  EXPECT_EQ(Listed(lines), GetParam().inForce);
  std::string expected = GetParam().messages;
  for (size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, "koromu: the keys file K, line ");
  EXPECT_EQ(errors.str(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeysFileLines,
    ::testing::Values(
        FileCase{"A = Left\nLeft = none\nKeypad 4 = Escape\n", "A = Left\nLeft = none\nKeypad 4 = Escape\n", ""},
        // names in any case, blanks about them, Windows line ends, no line end at the last line
        FileCase{"  a=left \t\r\n\tkeypad 4  =   f11\r\nB = NONE", "A = Left\nKeypad 4 = F11\nB = none\n", ""},
        FileCase{"# A = Left\n\n   \n  # B = Up\n", "", ""},
        FileCase{"\xEF\xBB\xBF" "A = Up\n", "A = Up\n", ""},  // the byte order mark some editors write
        // the last '=' divides the line, so the key named "=" can be given too
        FileCase{"= = Up\n", "= = Up\n", ""},
        // the key named "#" is spelt Hash, as a line starting with '#' is a comment
        FileCase{"Hash = Up\n# = Left\nhash = Down\n", "Hash = Up\n", "@3 is skipped: 'hash' is given its meaning on line 1 already\n"},
        // a NUL byte would cut the name the window layer is asked for short
        FileCase{std::string("A\0junk = Up\nB = Left\0\n# a comment may \0 hold anything\nA = Down\n", 63), "A = Down\n",
                 "@1 is skipped: 'A\\x00junk = Up' holds a NUL byte\n@2 is skipped: 'B = Left\\x00' holds a NUL byte\n"},
        FileCase{"A Left\nA =\n= Left\n", "",
                 "@1 is skipped: 'A Left' is not KEY = GAMEKEY\n@2 is skipped: 'A =' is not KEY = GAMEKEY\n"
                 "@3 is skipped: '= Left' is not KEY = GAMEKEY\n"},
        // the rest of the file applies
        FileCase{"C = Left\nB = Up\n", "B = Up\n", "@1 is skipped: no key is named 'C'\n"},
        FileCase{"A = Jump\nB = Keypad 7\nA = Z\n", "A = Z\n",
                 "@1 is skipped: 'Jump' is none of the keys a key can stand for (Left, Up, Right, Down, Space, Z, X, "
                 "Return, Shift, N, Escape, F2, F3, F4, F11, Keypad 0, Keypad 1, Keypad 2, Keypad 3, Keypad 4, "
                 "Keypad 5, Keypad 6, Keypad 8, none)\n"
                 "@2 is skipped: 'Keypad 7' is none of the keys a key can stand for (Left, Up, Right, Down, Space, Z, "
                 "X, Return, Shift, N, Escape, F2, F3, F4, F11, Keypad 0, Keypad 1, Keypad 2, Keypad 3, Keypad 4, "
                 "Keypad 5, Keypad 6, Keypad 8, none)\n"},
        FileCase{"A = Left\n\nB = Up\na = Down\nB = none\n", "A = Left\nB = Up\n",
                 "@4 is skipped: 'a' is given its meaning on line 1 already\n"
                 "@5 is skipped: 'B' is given its meaning on line 3 already\n"},
        // quoted bytes: control characters, DEL, C1 controls and what is not UTF-8 shown as \xNN
        FileCase{"\x1B[2J = Left\n\x7F = Left\n\xC2\x9B" "1m = Left\n", "",
                 "@1 is skipped: no key is named '\\x1B[2J'\n@2 is skipped: no key is named '\\x7F'\n"
                 "@3 is skipped: no key is named '\\xC2\\x9B1m'\n"},
        FileCase{"\xC0\xAF = Left\n\xED\xA0\x80 = Left\n\xE3\x81 = Left\n\xF4\x90\x80\x80 = Left\n", "",
                 "@1 is skipped: no key is named '\\xC0\\xAF'\n@2 is skipped: no key is named '\\xED\\xA0\\x80'\n"
                 "@3 is skipped: no key is named '\\xE3\\x81'\n@4 is skipped: no key is named '\\xF4\\x90\\x80\\x80'\n"},
        FileCase{"\xC3\xA9 = Left\n\xC3\xA9x = Left\n\xF0\x9F\x98\x80 = Left\n", "\xC3\xA9 = Left\n",
                 "@2 is skipped: no key is named '\xC3\xA9x'\n@3 is skipped: no key is named '\xF0\x9F\x98\x80'\n"}));

TEST(KeysFile, LinesStandForTheGameKeysVirtualKeyCodes) {
  std::ostringstream errors;
  const std::vector<KeyLine> lines =
      ParseKeysFile("A = Left\nB = Keypad 8\nLeft = F4\n= = Shift\nKeypad 4 = none\n", "K", kNames, errors);
  ASSERT_EQ(lines.size(), 5u) << errors.str();
  const std::vector<std::pair<int, int16_t>> expected = {
      {'a', VK_LEFT}, {'b', VK_NUMPAD8}, {1080, VK_F4}, {'=', VK_SHIFT}, {1092, 0}};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].key, expected[i].first) << i;
    EXPECT_EQ(lines[i].gameKey, expected[i].second) << i;
  }
}

TEST(KeysFile, TheListingReadBackGivesTheSameLines) {
  std::ostringstream errors;
  const std::vector<KeyLine> lines =
      ParseKeysFile("# mine\n a = right\nC = Left\nkeypad 4=return\n\xC3\xA9 = n\n= = space\nHASH = f2\n", "K", kNames, errors);
  const std::string listing = KeysListing("/home/p\n\x1B/MofuKeys.dat", lines, kNames);
  EXPECT_EQ(listing,
            "# the keys of /home/p\\x0A\\x1B/MofuKeys.dat\nA = Right\nKeypad 4 = Return\n\xC3\xA9 = N\n= = Space\nHash = F2\n");
  std::ostringstream again;
  EXPECT_EQ(KeysListing("/home/p\n\x1B/MofuKeys.dat", ParseKeysFile(listing, "K", kNames, again), kNames), listing);
  EXPECT_EQ(again.str(), "");
}

TEST(KeysFile, MessagesShowThePathEscaped) {
  std::ostringstream errors;
  ParseKeysFile("C = Left\n", "/home/p\n\x1B[2J\xE2\x80\xAE/MofuKeys.dat", kNames, errors);
  EXPECT_EQ(errors.str(), "koromu: the keys file /home/p\\x0A\\x1B[2J\\xE2\\x80\\xAE/MofuKeys.dat, line 1 is skipped: no key is named 'C'\n");
}

TEST(KeysFile, AMissingFileIsTheUsualKeysAndOneTooBigOrNotAFileIsSaidOnce) {
  DataDir data;
  const std::string path = (data.dat() / kKeysFile).string();
  DiskFiles disk;
  std::ostringstream errors;
  EXPECT_TRUE(ReadKeysFile(disk, path, kNames, errors).empty());
  EXPECT_EQ(errors.str(), "");

  // 64 KiB exactly is read; one byte more and none of it applies.
  const std::string line = "A = Left\n";
  const std::string padding(64 * 1024 - line.size(), '#');
  data.write(kKeysFile, padding.substr(0, padding.size() - 1) + "\n" + line);
  EXPECT_EQ(Listed(ReadKeysFile(disk, path, kNames, errors)), line);
  EXPECT_EQ(errors.str(), "");
  data.write(kKeysFile, padding + "\n" + line);
  EXPECT_TRUE(ReadKeysFile(disk, path, kNames, errors).empty());
  EXPECT_EQ(errors.str(), "koromu: the keys file " + path + " is larger than 64 KiB; the usual keys apply\n");

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  std::ostringstream folder;
  EXPECT_TRUE(ReadKeysFile(disk, path, kNames, folder).empty());
  EXPECT_EQ(folder.str(), "koromu: the keys file " + path + " cannot be read: " + std::strerror(EISDIR) + "; the usual keys apply\n");
}

}  // namespace
}  // namespace koromu::test
