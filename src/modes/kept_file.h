#pragma once
// A file the window game keeps up to date while it plays: written as soon as the game holds a
// change the file lacks. A write that failed is tried again on later events, at most every 2 s,
// so that the file catches up once the disk has room again, before a crash can lose the change.
#include <cstdint>
#include <optional>

#include "game/game.h"

namespace koromu {

class KeptFile {
 public:
  virtual ~KeptFile() = default;
  // Writes the file when it is behind, unless a write of it failed in the 2 s before now by the
  // toolkit's clock, which is read only then.
  void keep(Toolkit& tk);

 protected:
  virtual bool behind() const = 0;
  virtual bool write() = 0;  // whether it was written

 private:
  std::optional<int64_t> failedAt_;
};

// The progress file, written as the close writes it.
class KeptProgress : public KeptFile {
 public:
  explicit KeptProgress(Game& game) : game_(game) {}

 protected:
  bool behind() const override { return game_.ProgressBehind(); }
  bool write() override { return game_.SaveProgress(); }

 private:
  Game& game_;
};

}  // namespace koromu
