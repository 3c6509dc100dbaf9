/*
 * Checks that a folder once resolved is reused for later lookups, yet never outlives a change to
 * that folder. The first test counts path walks. The others change folders through files or from
 * another process, then compare the resolved native path with what is on the disk.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "FsTestSupport.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/ResolvedFolders.h"
#include "platform/fs/TextFile.h"

namespace kvt::fs_test {
namespace {

class ResolvedFoldersTest : public FsTest {
 protected:
  // The kept folders do not belong to a files object, so each test starts by dropping what earlier
  // tests left.
  ResolvedFoldersTest() { ForgetFolderListings(); }
};

TEST_F(ResolvedFoldersTest, NamesInAFolderWalkedToOnceAreFoundWithoutWalkingAgain) {
  WriteNative(home / "Kvt" / "Kvt21" / "a.txt", "x");
  const std::size_t before = FolderPathWalks();
  // The first name costs the one walk. The other three reuse it, even in another case or, as with
  // b.txt, when the file does not exist.
  for (const char* name : {"a.txt", "A.TXT", "b.txt", "a.txt"}) {
    EXPECT_EQ(files.Resolve(std::string("c:\\KVT\\kvt21\\") + name).parent_path(), home / "Kvt" / "Kvt21") << name;
  }
  EXPECT_EQ(FolderPathWalks() - before, 1u);
  ForgetFolderListings();
  EXPECT_TRUE(files.FileExists("c:\\kvt\\KVT21\\A.txt"));
  EXPECT_EQ(FolderPathWalks() - before, 2u) << "forgotten at each opening";
}

TEST_F(ResolvedFoldersTest, EveryFolderChangeThroughTheFileSystemKeepsThemTrue) {
  files.MkDir("c:\\Data");
  WriteAll(files, "c:\\DATA\\a.txt", "a");
  ASSERT_EQ(files.Resolve("c:\\data\\A.TXT"), home / "Data" / "a.txt");  // kept from here
  // The steps build on each other and must run in this order. Where no folder matches any longer,
  // found carries the spelling asked for: after the rename to Old, c:\DATA\a.txt gives DATA/a.txt.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* lookedFor;
    stdfs::path found;  // under home
  };
  const std::vector<Step> steps{
      {"the folder renamed", [&] { files.Rename("c:\\data", "c:\\Old"); }, "c:\\DATA\\a.txt", "DATA/a.txt"},
      {"a folder made under the old name in another case",
       [&] {
         files.MkDir("c:\\dATA");
         WriteAll(files, "c:\\data\\b.txt", "b");
       },
       "c:\\Data\\B.TXT", "dATA/b.txt"},
      {"that folder removed",
       [&] {
         files.Kill("c:\\data\\b.txt");
         files.RmDir("c:\\DATA");
       },
       "c:\\data\\b.txt", "data/b.txt"},
      {"the first folder back in a third case", [&] { files.Rename("c:\\OLD", "c:\\daTa"); }, "c:\\DATA\\A.txt",
       "daTa/a.txt"},
      {"a file in the folder's place",
       [&] {
         files.Rename("c:\\data", "c:\\Elsewhere");
         WriteAll(files, "c:\\Data", "not a folder");
       },
       "c:\\data\\a.txt", "Data/a.txt"},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(files.Resolve(step.lookedFor), home / step.found) << step.what;
  }
  // The file travelled with its folder from Data through Old and daTa to Elsewhere.
  EXPECT_EQ(ReadNative(home / "Elsewhere" / "a.txt"), "a");
}

TEST_F(ResolvedFoldersTest, AFolderRenamedByAnotherProcessIsWalkedToAfresh) {
  WriteNative(home / "Shared" / "x.txt", "x");
  ASSERT_EQ(files.Resolve("c:\\SHARED\\x.txt"), home / "Shared" / "x.txt");
  // A separate process makes the change, so no bookkeeping in this one can notice it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves by _exit so that it does not run the test program's own exit work. Its exit
  // code carries the result of the rename.
  if (child == 0) {
    std::error_code ec;
    stdfs::rename(home / "Shared", home / "SHARED", ec);
    ::_exit(ec ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(files.Resolve("c:\\SHARED\\X.TXT"), home / "SHARED" / "x.txt");
}

}  // namespace
}  // namespace kvt::fs_test
