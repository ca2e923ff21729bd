/*
 * Converts between UTF-8 and UTF-16 by asking Windows for the needed length first, then filling a
 * string of exactly that size. The path and error helpers build on these two conversions and fall
 * back to a plainer result when a system call fails.
 */
#include "toolkit/windows/wide_text.h"

#include <windows.h>

namespace koromu {

std::wstring WideText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring WidePath(const std::string& utf8) {
  std::wstring wide = WideText(utf8);
  if (wide.size() < MAX_PATH || wide.rfind(L"\\\\", 0) == 0) return wide;
  // With no buffer the call returns the size including the terminating null. The second call
  // returns the length without it, so a result not below size means the path did not fit.
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return wide;
  full.resize(length);
  return L"\\\\?\\" + full;
}

std::string SystemErrorText(unsigned long error) {
  wchar_t* words = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::string text = length ? Utf8Text(std::wstring_view(words, length)) : "error " + std::to_string(error);
  // When the lookup fails words is still null, which LocalFree accepts; otherwise the text has
  // already been copied out of the buffer.
  LocalFree(words);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

}  // namespace koromu
