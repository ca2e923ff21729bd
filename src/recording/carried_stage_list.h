#pragma once
// The stage list a recording carries, served in place of the folder's, so the replay plays the
// stages it was recorded with whatever the folder holds. Every other file (the sounds, the music,
// the progress file) is left to the files behind it.
#include <string>
#include <utility>

#include "toolkit/files.h"

namespace koromu {

class CarriedStageList : public Files {
 public:
  // `path` is where the game looks for its stage list.
  CarriedStageList(Files& behind, std::string path, std::string bytes)
      : behind_(behind), path_(std::move(path)), bytes_(std::move(bytes)) {}

  FileRead read(const std::string& path, std::size_t limit) override {
    return path == path_ ? FileRead{bytes_.substr(0, limit), ""} : behind_.read(path, limit);
  }
  bool exists(const std::string& path) override { return path == path_ || behind_.exists(path); }
  FileReplaced replace(const std::string& path, const FileMerge& merge) override { return behind_.replace(path, merge); }

 private:
  Files& behind_;
  std::string path_;
  std::string bytes_;
};

}  // namespace koromu
