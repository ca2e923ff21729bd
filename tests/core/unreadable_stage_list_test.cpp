// A stage list that is there but cannot be read, whatever is in its place: named with the
// reason, and the game goes no further.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/core/script_helper.h"

namespace koromu::test {
namespace {

TEST(StageList, AListThatCannotBeReadIsNamedWithTheReason) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, std::strerror(EISDIR)},
      {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    DataDir data;
    const std::filesystem::path list = data.dat() / "MofuStage.dat";
    c.make(list);
    const auto result = RunScript("key 32\n", data, {"--seed", "3", "--progress", "0,1"});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.errors, "koromu: stage list " + list.string() + ": cannot read the file: " + c.reason + "\n") << c.name;
  }
}

}  // namespace
}  // namespace koromu::test
