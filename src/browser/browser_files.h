#pragma once
// The browser's files: the page's memory, whose save folder the page keeps in the browser's
// storage (IndexedDB). Every file written is sent on to the storage at once, so a reload or a
// tab closed right after a change keeps it.
#include <string>

#include "toolkit/files.h"

namespace koromu {

class BrowserFiles : public Files {
 public:
  FileRead read(const std::string& path, std::size_t limit) override { return memory_.read(path, limit); }
  bool exists(const std::string& path) override { return memory_.exists(path); }
  std::string replace(const std::string& path, std::string_view bytes) override;

 private:
  DiskFiles memory_;
};

// Sends the file, in the save folder, to the browser's storage as it is now (after the copy on
// its way there, if one is).
void KeepInBrowser(const std::string& path);

}  // namespace koromu
