#pragma once
// The browser's files: the page's memory, whose save folder the page keeps in the browser's
// storage (IndexedDB). Every file written is sent on to the storage at once, so a reload or a
// tab closed right after a change keeps it. A save is made again over what the storage holds,
// in one transaction of the storage's (which no other tab's comes between), so a save of this
// tab's never undoes another tab's.
#include <map>
#include <string>
#include <vector>

#include "toolkit/files.h"

namespace koromu {

class BrowserFiles : public Files {
 public:
  // The page has one, which its script reaches through koromu_merge_stored.
  BrowserFiles();
  ~BrowserFiles() override;
  BrowserFiles(const BrowserFiles&) = delete;
  BrowserFiles& operator=(const BrowserFiles&) = delete;

  FileRead read(const std::string& path, std::size_t limit) override { return memory_.read(path, limit); }
  bool exists(const std::string& path) override { return memory_.exists(path); }
  // Made over the page's memory at once, and over the storage's file later.
  FileReplaced replace(const std::string& path, const FileMerge& merge) override;

  // The saves of path that wait for the storage, made in turn over the file as the storage holds
  // it, which the page has put in memory; whether memory then holds a file to store.
  bool mergeStored(const std::string& path);

 private:
  DiskFiles memory_;
  std::map<std::string, std::vector<FileMerge>> waiting_;
};

// Sends the file, in the save folder, to the browser's storage as it is now (after the copy on
// its way there, if one is).
void KeepInBrowser(const std::string& path);

}  // namespace koromu
