// Replacing a file on disk: what the merge makes of what the file holds, under the folder's lock,
// through the platform's steps (replace_steps.cpp).
#include "toolkit/files.h"
#include "toolkit/replace_steps.h"
#include "toolkit/utf8_path.h"

namespace koromu {

std::string FolderOf(const std::string& path) {
  const std::string folder = PathText(Utf8Path(path).parent_path());
  return folder.empty() ? "." : folder;
}

FileReplaced DiskFiles::replace(const std::string& path, const FileMerge& merge) {
  const FolderLock lock(FolderOf(path));
  const ReplaceTarget target = TargetOf(path);
  if (!target.refusal.empty()) return {target.refusal, true, ""};
  const FileRead now = read(target.path, kSmallFileLimit);
  // What it holds may be another copy's save, which a write would undo.
  if (!now.failure.empty()) return {"cannot read what it holds now: " + now.failure, false, ""};
  std::string bytes = merge(now.bytes);
  const std::string failure = PutInPlace(target, bytes);
  if (!failure.empty()) return {failure, false, ""};
  return {"", false, std::move(bytes)};
}

}  // namespace koromu
