#pragma once
// Files held in memory, every access logged; a path can be made unreadable with a reason. A test
// can change what a file holds between the game's read and its save, as another copy would.
#include <map>
#include <string>
#include <vector>

#include "toolkit/files.h"

namespace koromu::test {

class MemoryFiles : public Files {
 public:
  std::map<std::string, std::string> contents;
  std::map<std::string, std::string> unreadable;  // path -> why it cannot be read
  std::map<std::string, FileReplaced> refused;     // path -> what a replace does in place of writing
  std::vector<std::string> log;

  FileRead read(const std::string& path, std::size_t limit) override {
    log.push_back("read " + path);
    if (const auto why = unreadable.find(path); why != unreadable.end()) return {std::nullopt, why->second};
    const auto found = contents.find(path);
    if (found == contents.end()) return {};
    return {found->second.substr(0, limit), ""};
  }
  bool exists(const std::string& path) override { return contents.count(path) != 0 || unreadable.count(path) != 0; }
  FileReplaced replace(const std::string& path, const FileMerge& merge) override {
    log.push_back("replace " + path);
    if (const auto refusal = refused.find(path); refusal != refused.end()) return refusal->second;
    const auto found = contents.find(path);
    std::string bytes = merge(found == contents.end() ? std::nullopt : std::optional(found->second));
    contents[path] = bytes;
    return {"", false, std::move(bytes)};
  }
};

// A save of these bytes, whatever the file holds.
inline FileMerge Writing(std::string bytes) {
  return [bytes = std::move(bytes)](const std::optional<std::string>&) { return bytes; };
}

}  // namespace koromu::test
