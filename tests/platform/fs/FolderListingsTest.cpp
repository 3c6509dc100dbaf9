#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "FsTestSupport.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"

namespace kvt::fs_test {
namespace {

// The folder last changed long ago, so its listing is trusted as read.
void Settled(const stdfs::path& folder) {
  const timespec times[2] = {{946684800, 0}, {946684800, 0}};  // 1 Jan 2000
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

// A change made by another process, as another station or program makes it.
void InAnotherProcess(const std::function<void()>& change) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    change();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
}

class FolderListingsTest : public FsTest {
 protected:
  FolderListingsTest() {
    ForgetFolderListings();
    WriteNative(home / "Present.txt", "x");
    Settled(home);
    EXPECT_FALSE(files.FileExists("c:\\NOT-THERE.TXT"));  // reads the listing once
    reads = FolderListingReads();
  }
  std::size_t ReadsSince() const { return FolderListingReads() - reads; }
  std::size_t reads = 0;
};

TEST_F(FolderListingsTest, EveryWriteThroughTheFileSystemKeepsTheListingTrue) {
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* lookedFor;  // in another case than written
    bool present;
  };
  const std::vector<Step> steps{
      {"a file written", [&] { WriteAll(files, "c:\\Other.txt", "x"); }, "c:\\OTHER.TXT", true},
      {"renamed: the old name", [&] { files.Rename("c:\\Other.txt", "c:\\Moved.txt"); }, "c:\\OTHER.TXT", false},
      {"renamed: the new name", [] {}, "c:\\moved.TXT", true},
      {"copied", [&] { files.Copy("c:\\Moved.txt", "c:\\Copy.txt"); }, "c:\\COPY.txt", true},
      {"deleted", [&] { files.Kill("c:\\Copy.txt"); }, "c:\\COPY.txt", false},
      {"deleted by a wildcard", [&] { files.Kill("c:\\mov*.txt"); }, "c:\\MOVED.TXT", false},
      {"a record file created", [&] { RecordFile(files, "c:\\Records.dat", 4).Write(1, "abcd"); }, "c:\\RECORDS.DAT",
       true},
      {"a whole-file rewrite", [&] { ReplaceFile(files, "c:\\Whole.txt", "new", ".tmp", true); }, "c:\\WHOLE.TXT",
       true},
      {"its work file is gone", [] {}, "c:\\WHOLE.TXT.TMP", false},
      {"its old copy kept", [&] { ReplaceFile(files, "c:\\Whole.txt", "newer", ".tmp", true); }, "c:\\WHOLE.OLD",
       true},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(files.FileExists(step.lookedFor), step.present) << step.what;
  }
  files.MkDir("c:\\Sub");
  EXPECT_TRUE(files.FolderExists("c:\\SUB"));
  files.RmDir("c:\\sub");
  EXPECT_FALSE(files.FolderExists("c:\\SUB"));
  EXPECT_TRUE(files.FileExists("c:\\PRESENT.TXT"));
  EXPECT_EQ(ReadsSince(), 0u) << "the folder was listed once, not once a lookup";
}

TEST_F(FolderListingsTest, AnotherProcessChangingTheFolderIsSeenAtTheNextLookup) {
  const stdfs::path outside = home / "Outside.txt";
  InAnotherProcess([&] { ::close(::open(outside.c_str(), O_CREAT | O_WRONLY, 0666)); });
  EXPECT_TRUE(files.FileExists("c:\\OUTSIDE.TXT"));
  EXPECT_EQ(files.Resolve("c:\\outside.txt"), outside);

  Settled(home);
  EXPECT_TRUE(files.FileExists("c:\\OUTSIDE.TXT"));
  InAnotherProcess([&] { ::unlink(outside.c_str()); });
  EXPECT_FALSE(files.FileExists("c:\\OUTSIDE.TXT"));
  EXPECT_GE(ReadsSince(), 2u);
}

TEST_F(FolderListingsTest, AChangeRightAfterAListingIsSeenThoughTheFoldersStampMayNotMove) {
  // Two changes by someone else in one tick of the file system's clock
  // can leave the folder's stamp as it was: a listing read just after a
  // change is read again at its next use.
  WriteNative(home / "First.txt", "x");
  EXPECT_TRUE(files.FileExists("c:\\FIRST.TXT"));
  WriteNative(home / "Second.txt", "x");
  EXPECT_TRUE(files.FileExists("c:\\SECOND.TXT"));
}

TEST_F(FolderListingsTest, ForgettingTheListingsReadsEachFolderAgain) {
  ForgetFolderListings();
  EXPECT_FALSE(files.FileExists("c:\\NOT-THERE.TXT"));
  EXPECT_EQ(ReadsSince(), 1u);
}

}  // namespace
}  // namespace kvt::fs_test
