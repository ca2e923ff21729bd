// Files on Windows' own terms: every byte kept in binary, any UTF-8 path (a Japanese folder deeper
// than MAX_PATH); a replace made over what the file holds under the folder's lock, which waits
// while another program holds the file, keeps the old file whole when it is held too long, leaves
// alone what is no regular file of the user's, keeps the file's attributes, and leaves nothing
// beside it either way; reads of regular files only, up to their limit.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modes/make_folders.h"
#include "tests/core/memory_files.h"
#include "tests/core/script_helper.h"
#include "toolkit/files.h"
#include "toolkit/utf8_path.h"
#include "toolkit/windows/wide_text.h"

namespace koromu::test {
namespace {

namespace fs = std::filesystem;

// The file open as another program holds it: an antivirus or a sync client reading it (sharing
// neither writes nor its removal, so that nothing may take its name), or a program writing it
// (sharing nothing).
class HeldFile {
 public:
  explicit HeldFile(const fs::path& path, DWORD access = GENERIC_READ, DWORD share = FILE_SHARE_READ)
      : handle_(CreateFileW(path.wstring().c_str(), access, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { release(); }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }
  void release() {
    if (held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// The names in a folder, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(PathText(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

DWORD Attributes(const fs::path& path) { return GetFileAttributesW(path.wstring().c_str()); }

TEST(WindowsFiles, AReplaceWritesWhatTheMergeMakesKeepsEveryByteAndLeavesNothingBeside) {
  DataDir data;
  DiskFiles files;
  const std::string path = data.dat().string() + "\\some.dat";
  const std::string bytes("\n\x1a\r\n\0\xff", 6);
  std::vector<std::optional<std::string>> seen;
  const auto appending = [&seen](std::string more) {
    return [&seen, more](const std::optional<std::string>& now) {
      seen.push_back(now);
      return now.value_or("") + more;
    };
  };
  FileReplaced done = files.replace(path, appending(bytes));
  EXPECT_TRUE(done.written()) << done.failure;
  EXPECT_EQ(done.bytes, bytes);
  EXPECT_EQ(files.read(path, 100).bytes, bytes);
  done = files.replace(path, appending("longer text\n"));
  EXPECT_EQ(done.bytes, bytes + "longer text\n");
  EXPECT_EQ(files.read(path, 100).bytes, bytes + "longer text\n");
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt, bytes}));
  EXPECT_EQ(Listing(data.dat()), (std::vector<std::string>{"some.dat"})) << "no new file and no lock left beside it";

  done = files.replace(data.dat().string() + "\\no\\such\\folder.dat", Writing("x"));
  EXPECT_EQ(done.failure, SystemErrorText(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(done.leftAlone);
}

TEST(WindowsFiles, AJapaneseFolderDeeperThanMaxPathHoldsFilesAsAnyOther) {
  DataDir data;
  std::string folder = PathText(data.dat());
  while (folder.size() < 2 * MAX_PATH) folder += "\\山田のゲーム";
  ASSERT_EQ(MakeFolders(folder), "");
  DiskFiles files;
  const std::string path = folder + "\\Mofu.dat";
  EXPECT_FALSE(files.exists(path));
  EXPECT_TRUE(files.replace(path, Writing("abc")).written());
  EXPECT_TRUE(files.exists(path));
  EXPECT_EQ(files.read(path, 100).bytes, "abc");
  EXPECT_EQ(Listing(Utf8Path(folder)), (std::vector<std::string>{"Mofu.dat"}));
}

// A file that is no regular file of the user's is left as it is, with the reason; the hidden and
// archive attributes of one replaced stay. Symbolic links, which Windows makes only for a user
// allowed to, are tried where this one may.
TEST(WindowsFiles, OnlyRegularFilesOfTheUsersOwnAreReplacedAndTheirAttributesKept) {
  DataDir data;
  const fs::path elsewhere = data.path() / "synced";
  fs::create_directory(elsewhere);
  const auto makeFile = [](const fs::path& file, DWORD attributes) {
    std::ofstream(file) << "old";
    return SetFileAttributesW(file.wstring().c_str(), attributes) != 0;
  };
  // Wine's CreateSymbolicLinkW says it made a link and makes nothing.
  const auto link = [](const fs::path& file, const fs::path& to, DWORD flags) {
    return CreateSymbolicLinkW(file.wstring().c_str(), to.wstring().c_str(), flags) &&
           GetFileAttributesW(file.wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
  };
  const struct Case {
    const char* name;
    std::function<bool(const fs::path& file)> make;  // puts something at Dat\file.dat; false if it cannot
    std::string leftAlone;                            // a part of the reason, or "" when it is replaced
    fs::path replaced;                                // where the new bytes go when it is
    DWORD attributes;                                 // what they have there
  } cases[] = {
      {"a plain file", [&](const fs::path& file) { return makeFile(file, FILE_ATTRIBUTE_NORMAL); }, "", "",
       FILE_ATTRIBUTE_NORMAL},
      {"a hidden file", [&](const fs::path& file) { return makeFile(file, FILE_ATTRIBUTE_HIDDEN); }, "", "",
       FILE_ATTRIBUTE_HIDDEN},
      {"a read-only file", [&](const fs::path& file) { return makeFile(file, FILE_ATTRIBUTE_READONLY); }, "read-only",
       "", 0},
      {"a folder", [](const fs::path& file) { return fs::create_directory(file); }, "not a regular file", "", 0},
      {"a link to a file of the user's",
       [&](const fs::path& file) {
         return makeFile(elsewhere / "progress.dat", FILE_ATTRIBUTE_NORMAL) && link(file, elsewhere / "progress.dat", 0);
       },
       "", elsewhere / "progress.dat", FILE_ATTRIBUTE_NORMAL},
      {"a link to a folder", [&](const fs::path& file) { return link(file, elsewhere, SYMBOLIC_LINK_FLAG_DIRECTORY); },
       "link to", "", 0},
      {"a link to nothing", [&](const fs::path& file) { return link(file, elsewhere / "none.dat", 0); }, "link to", "",
       0},
  };
  DiskFiles files;
  for (const Case& c : cases) {
    const fs::path file = data.dat() / "file.dat";
    if (!c.make(file)) {
      std::cout << "[   NOTE   ] " << c.name << " cannot be made here: " << SystemErrorText(GetLastError()) << "\n";
      continue;
    }
    const DWORD before = Attributes(file);
    const std::vector<std::string> listed = Listing(elsewhere);
    const FileReplaced done = files.replace(file.string(), Writing("new"));
    EXPECT_EQ(Attributes(file) & FILE_ATTRIBUTE_REPARSE_POINT, before & FILE_ATTRIBUTE_REPARSE_POINT) << c.name;
    if (c.leftAlone.empty()) {
      EXPECT_TRUE(done.written()) << c.name << ": " << done.failure;
      const fs::path replaced = c.replaced.empty() ? file : c.replaced;
      EXPECT_EQ(DiskFiles().read(replaced.string(), 100).bytes, "new") << c.name;
      EXPECT_EQ(Attributes(replaced) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY),
                c.attributes & FILE_ATTRIBUTE_HIDDEN)
          << c.name;
    } else {
      EXPECT_TRUE(done.leftAlone) << c.name << ": " << done.failure;
      EXPECT_NE(done.failure.find(c.leftAlone), std::string::npos) << c.name << ": " << done.failure;
      EXPECT_EQ(Listing(elsewhere), listed) << c.name << ": something was written where it leads";
      if (fs::is_regular_file(fs::symlink_status(file))) {
        EXPECT_EQ(DiskFiles().read(file.string(), 100).bytes, "old") << c.name;
      }
    }
    EXPECT_EQ(Listing(data.dat()), (std::vector<std::string>{"file.dat"})) << c.name;
    SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(file);
    fs::remove_all(elsewhere / "progress.dat");
  }
}

// Each save writes a new file of its own: another's, still being written, is never written
// through, truncated or removed.
TEST(WindowsFiles, AReplaceNeverWritesIntoAnotherSavesNewFile) {
  DataDir data;
  const fs::path others = data.dat() / ("Mofu.dat." + std::to_string(GetCurrentProcessId()) + ".0badcafe.new");
  HeldFile held(others, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(held.held());
  DWORD put = 0;
  ASSERT_TRUE(WriteFile(held.handle(), "another copy's, half written", 28, &put, nullptr));
  const FileReplaced done = DiskFiles().replace((data.dat() / "Mofu.dat").string(), Writing("this copy's"));
  EXPECT_TRUE(done.written()) << done.failure;
  ASSERT_TRUE(WriteFile(held.handle(), " and the rest", 13, &put, nullptr));
  held.release();
  EXPECT_EQ(DiskFiles().read(others.string(), 100).bytes, "another copy's, half written and the rest");
  EXPECT_EQ(data.read("Mofu.dat"), "this copy's");
  EXPECT_EQ(Listing(data.dat()), (std::vector<std::string>{"Mofu.dat", PathText(others.filename())}));
}

// Another copy that holds the folder's lock is saving: a replace waits for it and merges over
// what it wrote. One that holds it for good holds a save up for a moment only.
TEST(WindowsFiles, AReplaceIsMadeUnderTheFoldersLock) {
  DataDir data;
  const std::string path = (data.dat() / "Mofu.dat").string();
  data.write("Mofu.dat", "before");
  // As another copy takes the lock.
  const auto lock = [&] {
    auto file = std::make_unique<HeldFile>(data.dat() / "koromu.lock", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    OVERLAPPED whole{};
    EXPECT_TRUE(LockFileEx(file->handle(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole));
    return file;
  };
  auto other = lock();
  std::optional<std::string> merged;
  std::thread saving([&] {
    DiskFiles().replace(path, [&merged](const std::optional<std::string>& now) {
      merged = now;
      return now.value_or("") + ", then this copy's";
    });
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  data.write("Mofu.dat", "the other copy's");  // as the copy holding the lock writes
  other.reset();
  saving.join();
  EXPECT_EQ(merged, "the other copy's");
  EXPECT_EQ(data.read("Mofu.dat"), "the other copy's, then this copy's");
  EXPECT_EQ(Listing(data.dat()), (std::vector<std::string>{"Mofu.dat"})) << "the lock is gone with the last save";

  other = lock();
  std::future<FileReplaced> stuck =
      std::async(std::launch::async, [&] { return DiskFiles().replace(path, Writing("saved all the same")); });
  const bool saved = stuck.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  other.reset();
  EXPECT_TRUE(saved) << "the save waits for the lock as long as it is held";
  EXPECT_TRUE(stuck.get().written());
  EXPECT_EQ(data.read("Mofu.dat"), "saved all the same");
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
  HeldFile held_{Utf8Path(path_)};
  DiskFiles files_;
};

TEST_F(WindowsHeldFile, IsReplacedOverWhatItHoldsOnceTheOtherProgramLetsGo) {
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held_.release();
  });
  const FileReplaced done = files_.replace(path_, [](const std::optional<std::string>& now) { return *now + " and new"; });
  letGo.join();
  EXPECT_TRUE(done.written()) << done.failure;
  EXPECT_EQ(files_.read(path_, 100).bytes, "old and new");
  EXPECT_EQ(Listing(data_.dat()), (std::vector<std::string>{"Mofu.dat"}));
}

TEST_F(WindowsHeldFile, HeldLongerThanASecondKeepsItsBytesAndTheFailureIsSaid) {
  const FileReplaced done = files_.replace(path_, Writing("new"));
  EXPECT_FALSE(done.written());
  EXPECT_FALSE(done.leftAlone) << "a later save may find it free: " << done.failure;
  held_.release();
  EXPECT_EQ(files_.read(path_, 100).bytes, "old");
  EXPECT_EQ(Listing(data_.dat()), (std::vector<std::string>{"Mofu.dat"}));
}

// What a read finds in each place: the bytes up to the limit, no file, or why it could not read.
TEST(WindowsFiles, ReadsTellAMissingFileFromOneThatCannotBeRead) {
  DataDir data;
  data.write("text.dat", "0123456789");
  fs::create_directory(data.dat() / "folder.dat");
  HeldFile held(data.dat() / "held.dat", GENERIC_WRITE, 0);
  ASSERT_TRUE(held.held());
  const struct {
    const char* name;
    std::size_t limit;
    std::optional<std::string> bytes;
    std::string failure;
  } cases[] = {
      {"text.dat", 100, "0123456789", ""},
      {"text.dat", 10, "0123456789", ""},
      {"text.dat", 4, "0123", ""},
      {"text.dat", 0, "", ""},
      {"none.dat", 100, std::nullopt, ""},
      {"none\\none.dat", 100, std::nullopt, ""},
      {"folder.dat", 100, std::nullopt, "Is a directory"},
      {"held.dat", 100, std::nullopt, SystemErrorText(ERROR_SHARING_VIOLATION)},
  };
  DiskFiles files;
  for (const auto& c : cases) {
    const FileRead read = files.read((data.dat() / c.name).string(), c.limit);
    EXPECT_EQ(read.bytes, c.bytes) << c.name << " up to " << c.limit;
    EXPECT_EQ(read.failure, c.failure) << c.name;
    EXPECT_EQ(read.missing(), !c.bytes && c.failure.empty()) << c.name;
  }
}

TEST(WindowsFiles, ReadsTakeNoMoreThanTheLimitOfAHugeFile) {
  DataDir data;
  data.write("huge.dat", "head");
  fs::resize_file(data.dat() / "huge.dat", std::uintmax_t{2} << 30);
  const FileRead read = DiskFiles().read((data.dat() / "huge.dat").string(), 4096);
  ASSERT_TRUE(read.bytes);
  EXPECT_EQ(read.bytes->size(), 4096u);
  EXPECT_EQ(read.bytes->substr(0, 5), std::string("head\0", 5));
  EXPECT_LT(read.bytes->capacity(), std::size_t{1} << 20) << "room for the whole file was taken";
}

}  // namespace
}  // namespace koromu::test
