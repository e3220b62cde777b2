#include "DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "DiskFileSystem.h"
#include "IoError.h"
#include "ScratchDir.h"

namespace kv {
namespace {

using testing::ScratchDir;
namespace fs = std::filesystem;

void WriteBytes(const std::string& name, std::size_t n) {
  std::ofstream(name, std::ios::binary) << std::string(n, 'x');
}

struct RefusedCase {
  const char* what;
  std::function<void()> make;  // puts something under the name "bank.txt"
  std::uint64_t cap;
  const char* error;
};

// A FIFO without a writer would block a plain open() for ever: these cases finishing at all is
// half of what they check.
TEST(DataFile, RefusesWhatIsNotARegularFileOrIsOverTheCapNamingFileAndReason) {
  const RefusedCase cases[] = {
      {"nothing", [] {}, kNoSizeCap, "bank.txt: File not found"},
      {"a folder", [] { fs::create_directory("bank.txt"); }, kNoSizeCap, "bank.txt: Is a directory"},
      {"a named pipe", [] { ASSERT_EQ(::mkfifo("bank.txt", 0600), 0); }, kNoSizeCap,
       "bank.txt: not a regular file"},
      {"a link to an endless device", [] { fs::create_symlink("/dev/zero", "bank.txt"); }, kNoSizeCap,
       "bank.txt: not a regular file"},
      {"a link to nowhere", [] { fs::create_symlink("missing.txt", "bank.txt"); }, kNoSizeCap,
       "bank.txt: File not found"},
      {"one byte over a cap in KiB", [] { WriteBytes("bank.txt", 1025); }, 1024, "bank.txt: larger than 1 KiB"},
      {"over a cap in MiB", [] { WriteBytes("bank.txt", 3 * 1024 * 1024 + 1); }, 3 * 1024 * 1024,
       "bank.txt: larger than 3 MiB"},
      {"over a cap in bytes", [] { WriteBytes("bank.txt", 1001); }, 1000, "bank.txt: larger than 1000 bytes"},
  };
  for (const RefusedCase& c : cases) {
    ScratchDir dir;
    c.make();
    try {
      DataFile::Open("bank.txt", c.cap);
      ADD_FAILURE() << c.what << " was opened";
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.what;
    }
  }
}

TEST(DataFile, OpensARegularFileUpToItsCapAlsoThroughALink) {
  ScratchDir dir;
  WriteBytes("real.txt", 1024);
  fs::create_symlink("real.txt", "bank.txt");
  for (const char* name : {"real.txt", "bank.txt"}) {
    DataFile file = DataFile::Open(name, 1024);
    EXPECT_EQ(file.size(), 1024u) << name;
    char c = 0;
    EXPECT_EQ(::read(file.fd(), &c, 1), 1) << name;
    EXPECT_EQ(c, 'x');
  }
}

TEST(DiskFileSystem, ANamedPipeInPlaceOfABankIsRefusedWithoutWaiting) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo("bank.txt", 0600), 0);
  DiskFileSystem disk;
  try {
    disk.OpenRead("bank.txt");
    ADD_FAILURE() << "the pipe was opened";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "bank.txt: not a regular file");
  }
}

}  // namespace
}  // namespace kv
