#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "FsTestSupport.h"
#include "platform/fs/NativeIo.h"

namespace kvt::fs_test {
namespace {

using NativeIoTest = FsTest;

// What opening a name says of it, where a share's cached look missed it:
// only "nothing there" lets a rename go on, only what stands under the
// name is "there", and nothing planted under it is waited on.
TEST_F(NativeIoTest, OpeningANameSaysWhetherSomethingIsThere) {
  WriteNative(home / "file.rxx", "lines\r\n");
  ASSERT_EQ(::mkfifo((home / "fifo.rxx").c_str(), 0644), 0);
  stdfs::create_symlink(home / "file.rxx", home / "link.rxx");
  stdfs::create_symlink(home / "gone.rxx", home / "dangling.rxx");
  stdfs::create_directory(home / "folder.rxx");
  const struct {
    const char* name;
    int answer;
  } cases[] = {
      {"missing.rxx", ENOENT},
      {"file.rxx", 0},
      {"fifo.rxx", 0},  // no writer: opened without waiting for one
      {"link.rxx", 0},
      {"dangling.rxx", 0},
      {"folder.rxx", 0},
      {"file.rxx/below.rxx", ENOTDIR},  // unknown: neither there nor free
      {"missing/below.rxx", ENOENT},
  };
  for (const auto& c : cases) EXPECT_EQ(native_io::NameThereByOpening(home / c.name), c.answer) << c.name;
  // Nor does a read of the name wait for the FIFO's other end: it is refused.
  std::string bytes;
  EXPECT_EQ(native_io::ReadFile(home / "fifo.rxx", bytes, 1).value(), ESPIPE);
}

// A file held open is read from its start through the handle, whatever
// its offset, and no further than the bound; a file of megabytes (read
// into room that asks for large pages) as much as a small one.
TEST_F(NativeIoTest, AnOpenFileIsReadFromItsStartUpToTheBound) {
  std::string bytes((std::size_t{5} << 20) + 4321, 'x');
  for (std::size_t i = 0; i < bytes.size(); i += 997) bytes[i] = static_cast<char>('a' + i % 26);
  WriteNative(home / "big.dat", bytes);
  const int fd = ::open((home / "big.dat").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::lseek(fd, 12345, SEEK_SET), 12345);
  const struct {
    std::size_t most;
    std::size_t got;
  } cases[] = {{native_io::kWholeFile, bytes.size()}, {0, 0}, {1, 1}, {65537, 65537},
               {(std::size_t{4} << 20) + 3, (std::size_t{4} << 20) + 3}, {bytes.size() + 9, bytes.size()}};
  for (const auto& c : cases) {
    std::string read = "left over";
    EXPECT_FALSE(native_io::ReadOpenFile(fd, read, c.most)) << c.most;
    EXPECT_EQ(read, bytes.substr(0, c.got)) << c.most;
  }
  ::close(fd);
  std::string read;
  EXPECT_EQ(native_io::ReadFile(home / "missing.dat", read).value(), ENOENT);
}

}  // namespace
}  // namespace kvt::fs_test
