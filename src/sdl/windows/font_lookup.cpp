// Windows' faces: the game's own, when Windows has them installed (the machine's fonts and the
// user's, as the registry lists them), else the two the game ships in fonts\ beside the program.
#include "sdl/font_lookup.h"

#include <SDL.h>
#include <windows.h>

#include <memory>

#include "toolkit/windows/wide_text.h"

namespace koromu {

namespace {

// A registry value names the faces of one file, joined by " & " in the order the file holds
// them, and their kind in brackets: "ＭＳ ゴシック & MS UI Gothic & ＭＳ Ｐゴシック (TrueType)".
std::optional<int> FaceIndex(std::string name, const std::string& family) {
  const std::size_t kind = name.rfind(" (");
  if (kind != std::string::npos) name.resize(kind);
  int index = 0;
  for (std::size_t start = 0;; ++index) {
    const std::size_t end = name.find(" & ", start);
    if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, family) == 0) return index;
    if (end == std::string::npos) return std::nullopt;
    start = end + 3;
  }
}

std::string WindowsFontsFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  return Utf8Text(std::wstring_view(folder, length)) + "\\Fonts\\";
}

std::optional<FontFile> Installed(HKEY root, const std::string& family) {
  HKEY fonts = nullptr;
  if (RegOpenKeyExW(root, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ, &fonts) !=
      ERROR_SUCCESS)
    return std::nullopt;
  std::optional<FontFile> found;
  for (DWORD i = 0; !found; ++i) {
    wchar_t name[16384], file[MAX_PATH];
    DWORD nameLength = 16384, fileBytes = sizeof file, type = 0;
    const LONG result = RegEnumValueW(fonts, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(file), &fileBytes);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_SZ) continue;
    const auto index = FaceIndex(Utf8Text(std::wstring_view(name, nameLength)), family);
    if (!index) continue;
    std::string path = Utf8Text(std::wstring_view(file, wcsnlen(file, fileBytes / sizeof(wchar_t))));
    if (path.find('\\') == std::string::npos) path = WindowsFontsFolder() + path;  // the machine's, by name
    if (GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES) found = FontFile{family, path, *index, false};
  }
  RegCloseKey(fonts);
  return found;
}

struct ShippedFace {
  const char* family;  // as the game's lists name the face it stands for
  const char* file;    // in fonts\ beside the program
};

constexpr ShippedFace kShippedFaces[] = {
    {"MotoyaLMaru", "MTLmr3m-subset.ttf"},
    {"IPAPGothic", "koromu-panel-gothic.ttf"},
};

std::optional<FontFile> Shipped(const std::string& family) {
  for (const ShippedFace& face : kShippedFaces) {
    if (family != face.family) continue;
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    const std::string path = std::string(base ? base.get() : ".\\") + "fonts\\" + face.file;
    if (GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return FontFile{family, path, 0, false};
  }
  return std::nullopt;
}

}  // namespace

// The shipped faces are regular, emboldened when drawn bold, as fontconfig has the Linux window do
// with the same files.
std::optional<FontFile> FindFont(const std::vector<std::string>& families, bool) {
  for (const std::string& family : families) {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
      if (auto found = Installed(root, family)) return found;
    if (auto found = Shipped(family)) return found;
  }
  return std::nullopt;
}

}  // namespace koromu
