// The window game is a GUI program, so Windows gives it no console. Standard handles it
// inherited (a redirection, a pipe) are used as they are; else it writes to the console of the
// program that started it, else to a log file. A console shows the messages' UTF-8 as UTF-8.
#include "app/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "modes/make_folders.h"
#include "toolkit/utf8_path.h"

namespace koromu {

namespace {

UINT consoleCodePage = 0;
int standardOutput = 1;

bool OnAConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) || GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

void ShowUtf8OnTheConsole() {
  consoleCodePage = GetConsoleOutputCP();
  if (consoleCodePage == CP_UTF8) return;
  SetConsoleOutputCP(CP_UTF8);
  std::atexit([] { SetConsoleOutputCP(consoleCodePage); });  // the console outlives the program
}

bool Handed(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The C runtime cannot reopen a standard stream that had no handle at the start (Wine's refuses),
// so the C++ stream the game writes through gets a file of its own. Never closed: the stream
// writes through it until the program's very end.
void SendTo(std::ostream& stream, const std::filesystem::path& file) {
  auto* buffer = new std::filebuf;
  if (buffer->open(file, std::ios::out | std::ios::binary | std::ios::trunc)) stream.rdbuf(buffer);
}

// A descriptor of its own on the console for a program that was handed no standard output.
int ConsoleOutput() {
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return 1;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(console);
  return fd < 0 ? 1 : fd;
}

}  // namespace

void PrepareStandardStreams(const std::string& logFolder) {
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  if (Handed(STD_ERROR_HANDLE)) {
    if (OnAConsole()) ShowUtf8OnTheConsole();
  } else if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    SendTo(std::cerr, "CONOUT$");
    if (!Handed(STD_OUTPUT_HANDLE)) standardOutput = ConsoleOutput();
    ShowUtf8OnTheConsole();
  } else if (MakeFolders(logFolder).empty()) {
    SendTo(std::cerr, Utf8Path(logFolder + "koromu.log"));
  }
}

int StandardOutputDescriptor() { return standardOutput; }

}  // namespace koromu
