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

TEST(WindowsFiles, AFileHeldByAnotherProgramIsReplacedOnceItLetsGo) {
  DataDir data;
  data.write("Mofu.dat", "old");
  const std::string path = (data.dat() / "Mofu.dat").string();
  HeldFile held(path);
  ASSERT_TRUE(held.held());
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.release();
  });
  DiskFiles files;
  EXPECT_EQ(files.replace(path, "new"), "");
  letGo.join();
  EXPECT_EQ(files.read(path, 100).bytes, "new");
  EXPECT_EQ(FilesIn(data.dat()), 1u);
}

TEST(WindowsFiles, AFileHeldLongerThanASecondKeepsItsBytesAndTheFailureIsSaid) {
  DataDir data;
  data.write("Mofu.dat", "old");
  const std::string path = (data.dat() / "Mofu.dat").string();
  HeldFile held(path);
  ASSERT_TRUE(held.held());
  DiskFiles files;
  EXPECT_NE(files.replace(path, "new"), "");
  held.release();
  EXPECT_EQ(files.read(path, 100).bytes, "old");
  EXPECT_EQ(FilesIn(data.dat()), 1u);
}

}  // namespace
}  // namespace koromu::test
