/*
 * Creates a folder path part by part from its start, so that each parent exists before its child.
 */
#include "modes/make_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "toolkit/printable.h"

namespace koromu {

std::string MakeFolders(const std::string& folder) {
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(folder)) {
    made /= part;
    if (part.empty() || mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    // Taken at once, since the string work below may change errno.
    const std::string reason = std::strerror(errno);
    return Printable(made.string()) + ": " + reason;
  }
  // EEXIST is also what mkdir gives for a plain file of that name, so the loop alone does not
  // prove a folder.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Printable(folder) + " is not a folder";
  return "";
}

}  // namespace koromu
