/*
 * Saves go into the page's memory first, and each successful one also queues its merge under its
 * path and notifies the page's script. When the script calls back through the C function, the
 * queued merges run again over the stored bytes and the queue for that path is emptied.
 */
#include "browser/browser_files.h"

#include <emscripten.h>

namespace koromu {

namespace {

BrowserFiles* pageFiles = nullptr;

}  // namespace

BrowserFiles::BrowserFiles() { pageFiles = this; }

BrowserFiles::~BrowserFiles() {
  // A later instance may have taken the pointer over, and must keep it.
  if (pageFiles == this) pageFiles = nullptr;
}

FileReplaced BrowserFiles::replace(const std::string& path, const FileMerge& merge) {
  FileReplaced done = memory_.replace(path, merge);
  if (done.written()) {
    waiting_[path].push_back(merge);
    EM_ASM({ Module.koromuKeep(UTF8ToString($0), true); }, path.c_str());
  }
  return done;
}

bool BrowserFiles::mergeStored(const std::string& path) {
  const auto found = waiting_.find(path);
  if (found == waiting_.end()) return false;
  const std::vector<FileMerge> merges = std::move(found->second);
  waiting_.erase(found);
  return memory_
      .replace(path,
               [&merges](const std::optional<std::string>& stored) {
                 std::optional<std::string> bytes = stored;
                 // Each merge receives the result of the one before, so the order of saving holds.
                 for (const FileMerge& merge : merges) bytes = merge(bytes);
                 // Never empty here: a queue exists only once a merge was pushed.
                 return *bytes;
               })
      .written();
}

void KeepInBrowser(const std::string& path) {
  EM_ASM({ Module.koromuKeep(UTF8ToString($0), false); }, path.c_str());
}

}  // namespace koromu

// The page's script calls this in the storage's transaction for a file the game saved.
extern "C" EMSCRIPTEN_KEEPALIVE int koromu_merge_stored(const char* path) {
  return koromu::pageFiles && koromu::pageFiles->mergeStored(path);
}
