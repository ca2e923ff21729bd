#pragma once
// A user without root to run the program as, so that file permissions count: nobody when the
// tests run as root (root may write into a read-only folder), the tests' own user otherwise.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace koromu {

struct UserWithoutRoot {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<std::string> setpriv;  // what runs a command as this user; empty: the tests' own user

  // args, run as this user.
  std::vector<std::string> command(const std::vector<std::string>& args) const;
  // args, run as this user with the NAME=VALUE entries of `environment` and then of `more` for
  // its whole environment.
  std::vector<std::string> commandIn(const std::vector<std::string>& environment, const std::vector<std::string>& more,
                                     const std::vector<std::string>& args) const;
  // Gives path itself, not what it holds, to this user.
  bool own(const std::filesystem::path& path) const;
  // Gives path and everything under it to this user.
  bool ownAll(const std::filesystem::path& path) const;
};

// Nothing when the tests run as root and the system has no user nobody.
std::optional<UserWithoutRoot> FindUserWithoutRoot();

}  // namespace koromu
