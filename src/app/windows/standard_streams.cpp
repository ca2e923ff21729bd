// The window game is a GUI program, so Windows gives it no console. Standard handles it
// inherited (a redirection, a pipe) are used as they are; else it writes to the console of the
// program that started it, else to a log file. A console shows the messages' UTF-8 as UTF-8.
#include "app/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "modes/make_folders.h"
#include "toolkit/windows/wide_text.h"

namespace koromu {

namespace {

UINT consoleCodePage = 0;

void ShowUtf8OnTheConsole() {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) && !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
    return;
  consoleCodePage = GetConsoleOutputCP();
  if (consoleCodePage == CP_UTF8) return;
  SetConsoleOutputCP(CP_UTF8);
  std::atexit([] { SetConsoleOutputCP(consoleCodePage); });  // the console outlives the program
}

bool Handed(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void PrepareStandardStreams(const std::string& logFolder) {
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  if (!Handed(STD_ERROR_HANDLE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "wb", stderr);
    if (!Handed(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "wb", stdout);
  } else if (!Handed(STD_ERROR_HANDLE)) {
    if (MakeFolders(logFolder).empty()) {
      const std::wstring log = WidePath(logFolder + "koromu.log");
      if (_wfreopen(log.c_str(), L"wb", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
    return;
  }
  ShowUtf8OnTheConsole();
}

}  // namespace koromu
