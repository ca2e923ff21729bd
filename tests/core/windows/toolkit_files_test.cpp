// Files on Windows' own terms: every byte kept in binary, any UTF-8 path (a Japanese folder deeper
// than MAX_PATH), and a replace that waits while another program holds the file, keeps the old
// file whole when it is held too long, and leaves no temporary file beside it either way.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "modes/make_folders.h"
#include "tests/core/script_helper.h"
#include "toolkit/files.h"
#include "toolkit/utf8_path.h"
#include "toolkit/windows/wide_text.h"

namespace koromu::test {
namespace {

// The file open as an antivirus or a sync client holds it: reading, and sharing neither writes
// nor its removal, so that nothing may take its name.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path)
      : handle_(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { release(); }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void release() {
    if (held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

std::size_t FilesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.is_regular_file();
  return count;
}

TEST(WindowsFiles, AReplaceKeepsEveryByteAndLeavesNothingBeside) {
  DataDir data;
  DiskFiles files;
  const std::string path = data.dat().string() + "\\some.dat";
  const std::string bytes("\n\x1a\r\n\0\xff", 6);
  EXPECT_EQ(files.replace(path, bytes), "");
  EXPECT_EQ(files.read(path, 100).bytes, bytes);
  EXPECT_EQ(files.replace(path, "longer text\n"), "");
  EXPECT_EQ(files.read(path, 100).bytes, "longer text\n");
  EXPECT_EQ(FilesIn(data.dat()), 1u);
}

TEST(WindowsFiles, AJapaneseFolderDeeperThanMaxPathHoldsFilesAsAnyOther) {
  DataDir data;
  std::string folder = PathText(data.dat());
  while (folder.size() < 2 * MAX_PATH) folder += "\\山田のゲーム";
  ASSERT_EQ(MakeFolders(folder), "");
  DiskFiles files;
  const std::string path = folder + "\\Mofu.dat";
  EXPECT_FALSE(files.exists(path));
  EXPECT_EQ(files.replace(path, "abc"), "");
  EXPECT_TRUE(files.exists(path));
  EXPECT_EQ(files.read(path, 100).bytes, "abc");
}

// A progress file with "old" in it, held by another program from the start.
class WindowsHeldFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(held_.held()); }
  static std::string Written(const DataDir& data) {
    data.write("Mofu.dat", "old");
    return (data.dat() / "Mofu.dat").string();
  }
  DataDir data_;
  const std::string path_ = Written(data_);
  HeldFile held_{path_};
  DiskFiles files_;
};

TEST_F(WindowsHeldFile, IsReplacedOnceTheOtherProgramLetsGo) {
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held_.release();
  });
  EXPECT_EQ(files_.replace(path_, "new"), "");
  letGo.join();
  EXPECT_EQ(files_.read(path_, 100).bytes, "new");
  EXPECT_EQ(FilesIn(data_.dat()), 1u);
}

TEST_F(WindowsHeldFile, HeldLongerThanASecondKeepsItsBytesAndTheFailureIsSaid) {
  EXPECT_NE(files_.replace(path_, "new"), "");
  held_.release();
  EXPECT_EQ(files_.read(path_, 100).bytes, "old");
  EXPECT_EQ(FilesIn(data_.dat()), 1u);
}

}  // namespace
}  // namespace koromu::test
