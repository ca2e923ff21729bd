#pragma once
// A recording carries the stage list as it was when the game began, and its replay plays that
// list throughout; a list edited during the game would replay as other stages. This watches the
// stage list the game reads and tells, once, when it is not the one carried.
#include <functional>
#include <optional>
#include <string>

#include "toolkit/files.h"

namespace koromu {

class StageListWatch : public Files {
 public:
  // `path` is where the game looks for its stage list; `carried`, what the recording carries
  // (nothing when the list could not be read at the start).
  StageListWatch(Files& behind, std::string path, std::optional<std::string> carried, std::function<void()> edited)
      : behind_(behind), path_(std::move(path)), carried_(std::move(carried)), edited_(std::move(edited)) {}

  FileRead read(const std::string& path, std::size_t limit) override;
  bool exists(const std::string& path) override { return behind_.exists(path); }
  FileReplaced replace(const std::string& path, const FileMerge& merge) override { return behind_.replace(path, merge); }

 private:
  Files& behind_;
  std::string path_;
  std::optional<std::string> carried_;
  std::function<void()> edited_;
  bool told_ = false;
};

}  // namespace koromu
