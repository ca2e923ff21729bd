// A stage list that is there but cannot be read, whatever is in its place on Windows: named with
// the reason, and the game goes no further.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/core/script_helper.h"
#include "toolkit/windows/wide_text.h"

namespace koromu::test {
namespace {

TEST(StageList, AListThatCannotBeReadIsNamedWithTheReason) {
  struct Case {
    const char* name;
    std::function<HANDLE(const std::filesystem::path&)> make;  // and what the test holds meanwhile
    std::string reason;
  };
  const Case cases[] = {
      {"a folder",
       [](const std::filesystem::path& p) {
         std::filesystem::create_directory(p);
         return INVALID_HANDLE_VALUE;
       },
       "Is a directory"},
      // As a program that shares it with no one holds it.
      {"a file held by another program",
       [](const std::filesystem::path& p) {
         return CreateFileW(p.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
       },
       SystemErrorText(ERROR_SHARING_VIOLATION)},
  };
  for (const Case& c : cases) {
    DataDir data;
    const std::string list = data.path().string() + "/Dat/MofuStage.dat";
    const HANDLE held = c.make(data.dat() / "MofuStage.dat");
    const auto result = RunScript("key 32\n", data, {"--seed", "3", "--progress", "0,1"});
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.errors, "koromu: stage list " + list + ": cannot read the file: " + c.reason + "\n") << c.name;
  }
}

}  // namespace
}  // namespace koromu::test
