#include "tests/sdl/user_without_root.h"

#include <pwd.h>
#include <unistd.h>

namespace koromu {

std::vector<std::string> UserWithoutRoot::command(const std::vector<std::string>& args) const {
  std::vector<std::string> all = setpriv;
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

bool UserWithoutRoot::own(const std::filesystem::path& path) const {
  return setpriv.empty() || chown(path.c_str(), uid, gid) == 0;
}

std::optional<UserWithoutRoot> FindUserWithoutRoot() {
  if (geteuid() != 0) return UserWithoutRoot{geteuid(), getegid(), {}};
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return std::nullopt;
  return UserWithoutRoot{nobody->pw_uid, nobody->pw_gid,
                         {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                          "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"}};
}

}  // namespace koromu
