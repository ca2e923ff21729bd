#pragma once
// Files held in memory, every access logged; a path can be made unreadable with a reason.
#include <map>
#include <string>
#include <vector>

#include "toolkit/files.h"

namespace koromu::test {

class MemoryFiles : public Files {
 public:
  std::map<std::string, std::string> contents;
  std::map<std::string, std::string> unreadable;  // path -> why it cannot be read
  std::vector<std::string> log;

  FileRead read(const std::string& path, std::size_t limit) override {
    log.push_back("read " + path);
    if (const auto why = unreadable.find(path); why != unreadable.end()) return {std::nullopt, why->second};
    const auto found = contents.find(path);
    if (found == contents.end()) return {};
    return {found->second.substr(0, limit), ""};
  }
  bool exists(const std::string& path) override { return contents.count(path) != 0 || unreadable.count(path) != 0; }
  std::string replace(const std::string& path, std::string_view bytes) override {
    log.push_back("replace " + path);
    contents[path] = std::string(bytes);
    return "";
  }
};

}  // namespace koromu::test
