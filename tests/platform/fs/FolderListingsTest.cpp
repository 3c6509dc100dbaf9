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
    // The folder's last change is this program's own, so its listing is
    // trusted as read.
    WriteAll(files, "c:\\Present.txt", "x");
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

  const timespec times[2] = {{946684800, 0}, {946684800, 0}};  // 1 Jan 2000
  InAnotherProcess([&] { ::utimensat(AT_FDCWD, home.c_str(), times, 0); });
  EXPECT_TRUE(files.FileExists("c:\\OUTSIDE.TXT"));
  InAnotherProcess([&] { ::unlink(outside.c_str()); });
  EXPECT_FALSE(files.FileExists("c:\\OUTSIDE.TXT"));
  EXPECT_GE(ReadsSince(), 2u);
}

TEST_F(FolderListingsTest, AChangeRightAfterAListingIsSeenThoughTheFoldersStampMayNotMove) {
  // Two changes by someone else in one tick of the file system's clock
  // can leave the folder's stamp as it was: a listing read at a stamp not
  // this program's own is listed again for a name it lacks.
  WriteNative(home / "First.txt", "x");
  EXPECT_TRUE(files.FileExists("c:\\FIRST.TXT"));
  WriteNative(home / "Second.txt", "x");
  EXPECT_TRUE(files.FileExists("c:\\SECOND.TXT"));
}

TEST_F(FolderListingsTest, AnOwnChangeDoesNotMakeWholeAListingReadAtSomeoneElsesStamp) {
  WriteNative(home / "First.txt", "x");
  EXPECT_TRUE(files.FileExists("c:\\FIRST.TXT"));
  WriteNative(home / "Second.txt", "x");  // perhaps in the same tick: the stamp may stay
  WriteAll(files, "c:\\Own.txt", "x");
  EXPECT_TRUE(files.FileExists("c:\\SECOND.TXT"));
  EXPECT_TRUE(files.FileExists("c:\\OWN.TXT"));
}

TEST_F(FolderListingsTest, LookupsAfterAnOwnRenameListTheFolderOnce) {
  ReplaceFile(files, "c:\\Present.txt", "new", ".tmp", true);  // written aside, renamed over
  ForgetFolderListings();  // as the opening of the data files does
  const std::size_t before = FolderListingReads();
  for (int k = 0; k < 100; ++k) {
    EXPECT_FALSE(files.FileExists("c:\\NOT-THERE.TXT"));
    EXPECT_TRUE(files.FileExists("c:\\PRESENT.TXT"));
  }
  EXPECT_EQ(FolderListingReads() - before, 1u) << "the folder's last change is known: one listing";
}

TEST_F(FolderListingsTest, AFileAnotherProcessMakesRightAfterAnOwnChangeIsFound) {
  ReplaceFile(files, "c:\\Present.txt", "new", ".tmp", true);
  EXPECT_FALSE(files.FileExists("c:\\NOT-THERE.TXT"));
  // In the same second, and perhaps the same tick: its own spelling is
  // found, and no other file stands for it.
  const stdfs::path fresh = home / "Fresh.txt";
  InAnotherProcess([&] { ::close(::open(fresh.c_str(), O_CREAT | O_WRONLY, 0666)); });
  EXPECT_TRUE(files.FileExists("c:\\Fresh.txt"));
  EXPECT_EQ(files.Resolve("c:\\Fresh.txt"), fresh);
  const stdfs::path anyCase = files.Resolve("c:\\FRESH.TXT");
  EXPECT_TRUE(anyCase == fresh || anyCase == home / "FRESH.TXT") << anyCase;
  InAnotherProcess([&] { ::unlink(fresh.c_str()); });
  EXPECT_FALSE(files.FileExists("c:\\Fresh.txt"));
  EXPECT_FALSE(files.FileExists("c:\\FRESH.TXT"));
}

timespec ChangedAt(const stdfs::path& folder) {
  struct stat info {};
  EXPECT_EQ(::stat(folder.c_str(), &info), 0);
  return info.st_ctim;
}

bool Later(const timespec& a, const timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

TEST_F(FolderListingsTest, AListingAtSomeoneElsesStampIsWholeOnceAnOwnChangeIsStampedLater) {
  const stdfs::path outside = home / "Outside.txt";
  InAnotherProcess([&] { ::close(::open(outside.c_str(), O_CREAT | O_WRONLY, 0666)); });
  EXPECT_FALSE(files.FileExists("c:\\NOT-THERE.TXT"));
  // An own change on the same file system, stamped by its clock past the
  // tick of the other process's change (at most a tick of changes).
  const timespec theirs = ChangedAt(home);
  for (int k = 0; k < 100000 && !Later(ChangedAt(dDrive), theirs); ++k) {
    WriteAll(files, "d:\\Own.txt", "x");
    files.Kill("d:\\Own.txt");
  }
  ASSERT_TRUE(Later(ChangedAt(dDrive), theirs));
  const std::size_t before = FolderListingReads();
  for (int k = 0; k < 100; ++k) {
    EXPECT_FALSE(files.FileExists("c:\\NOT-THERE.TXT"));
    EXPECT_TRUE(files.FileExists("c:\\OUTSIDE.TXT"));
  }
  EXPECT_EQ(FolderListingReads() - before, 1u) << "listed once more, after the tick, then whole";
}

TEST_F(FolderListingsTest, ForgettingTheListingsReadsEachFolderAgain) {
  ForgetFolderListings();
  EXPECT_FALSE(files.FileExists("c:\\NOT-THERE.TXT"));
  EXPECT_EQ(ReadsSince(), 1u);
}

}  // namespace
}  // namespace kvt::fs_test
