#include <sys/stat.h>
#include <unistd.h>

#include "FsTestSupport.h"
#include "platform/fs/BoundedRead.h"

namespace kvt::fs_test {
namespace {

using BoundedReadTest = FsTest;

TEST_F(BoundedReadTest, ReadsAPlainFileWholeUpToItsLimit) {
  // Each line is 8 characters plus CR LF, so the file is exactly 20 bytes: a limit equal to the
  // size still reads.
  WriteNative(home / "amy.req", "line one\r\nline two\r\n");
  EXPECT_EQ(ReadBounded(files, "c:\\amy.req", 20), "line one\r\nline two\r\n");
  EXPECT_EQ(ReadBoundedLines(files, "c:\\AMY.REQ", 20), (std::vector<std::string>{"line one", "line two"}));
  EXPECT_EQ(ReadBoundedIfThere(files, "c:\\bob.req", 20), "");
}

TEST_F(BoundedReadTest, RefusesWhatIsNotAPlainFileOrTooLargeAndNamesIt) {
  WriteNative(home / "big.csv", std::string(21, 'x'));
  // A blocking open of a FIFO without a writer waits forever, so a wrong read here hangs rather
  // than fails.
  ASSERT_EQ(::mkfifo((home / "PubLog.txt").c_str(), 0600), 0);
  WriteNative(home / "real.csv", "x");
  stdfs::create_symlink(home / "real.csv", home / "link.csv");
  WriteNative(home / "sparse.req", "");
  ASSERT_EQ(::truncate((home / "sparse.req").c_str(), off_t{3} << 30), 0);  // 3 GB, no blocks
  const struct {
    const char* path;
    int number;
  } cases[] = {
      {"c:\\big.csv", ErrFileTooLarge},    {"c:\\PubLog.txt", ErrNotPlainFile},
      {"c:\\link.csv", ErrLinkRefused},    {"c:\\sparse.req", ErrFileTooLarge},
      {"c:\\missing.csv", ErrFileNotFound},
  };
  for (const auto& c : cases) {
    try {
      (void)ReadBounded(files, c.path, 20);
      ADD_FAILURE() << c.path << " was read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.path;
      EXPECT_EQ(e.Path(), c.path);
    }
  }
  // Missing is the one refusal the IfThere form passes over.
  EXPECT_EQ(ErrorNumberOf([&] { (void)ReadBoundedIfThere(files, "c:\\PubLog.txt", 20); }), ErrNotPlainFile);
}

}  // namespace
}  // namespace kvt::fs_test
