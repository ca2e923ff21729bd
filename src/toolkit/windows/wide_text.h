#pragma once
// Windows takes text, paths included, as UTF-16 in its wide-character calls; the game holds UTF-8.
#include <string>
#include <string_view>

namespace koromu {

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// A path for the wide-character file calls: a long absolute one (MAX_PATH and over) in the
// \\?\ form that lifts the limit, which takes no forward slashes, dots or doubled separators.
std::wstring WidePath(const std::string& utf8);

// The system's own words for an error code of GetLastError(), as UTF-8 without the full stop.
std::string SystemErrorText(unsigned long error);

}  // namespace koromu
