/*
 * Turns argument lists into commands that run under another user's ids, and hands files to that
 * user. An empty setpriv prefix means no switch: commands pass unchanged and ownership stays as it
 * is.
 */
#include "tests/sdl/user_without_root.h"

#include <pwd.h>
#include <unistd.h>

namespace koromu {

std::vector<std::string> UserWithoutRoot::command(const std::vector<std::string>& args) const {
  std::vector<std::string> all = setpriv;
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

std::vector<std::string> UserWithoutRoot::commandIn(const std::vector<std::string>& environment,
                                                    const std::vector<std::string>& more,
                                                    const std::vector<std::string>& args) const {
  // env reads NAME=VALUE words up to the first without '=', so args must start with a plain
  // program name; for a repeated name, the entry in `more` wins.
  std::vector<std::string> all{"env", "-i"};
  for (const std::vector<std::string>* part : {&environment, &more, &args})
    all.insert(all.end(), part->begin(), part->end());
  return command(all);
}

bool UserWithoutRoot::own(const std::filesystem::path& path) const {
  return setpriv.empty() || chown(path.c_str(), uid, gid) == 0;
}

bool UserWithoutRoot::ownAll(const std::filesystem::path& path) const {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
    if (!own(entry.path())) return false;
  // The iterator yields only what lies below path, so path itself needs its own call.
  return own(path);
}

std::optional<UserWithoutRoot> FindUserWithoutRoot() {
  if (geteuid() != 0) return UserWithoutRoot{geteuid(), getegid(), {}};
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return std::nullopt;
  // Without --clear-groups the command would keep root's supplementary groups; "--" keeps setpriv
  // from reading the command's options as its own.
  return UserWithoutRoot{nobody->pw_uid, nobody->pw_gid,
                         {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                          "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"}};
}

}  // namespace koromu
