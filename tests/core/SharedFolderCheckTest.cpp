// Which texts of sharing.txt name a shared folder the start may write into.

#include <gtest/gtest.h>

#include <string>

#include "core/settings/SharedFolderCheck.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

TEST(SharedFolderCheck, OnlyAFullPathOfItsOwnIsAShareToWriteInto) {
  struct Row {
    const char* folder;
    SharedFolderFault fault;
  };
  // A full path starts with a drive and a separator, a server and its share, or a slash. "s:kvt"
  // depends on the drive's current folder and "\kvt" on the current drive, so neither names one
  // fixed place. Two dots count only as a whole step: "kvt..old" passes, "s:/a/.." does not.
  for (const Row& row : {Row{"s:\\kvt", SharedFolderFault::None}, Row{"\\\\server\\kvt", SharedFolderFault::None},
                         Row{"/mnt/share", SharedFolderFault::None}, Row{"s:\\kvt..old\\x", SharedFolderFault::None},
                         Row{"", SharedFolderFault::Empty}, Row{"kvt", SharedFolderFault::NotAbsolute},
                         Row{"s:kvt", SharedFolderFault::NotAbsolute}, Row{"\\kvt", SharedFolderFault::NotAbsolute},
                         Row{"\\\\server", SharedFolderFault::NotAbsolute},
                         Row{"s:\\kvt\\..\\kvt21", SharedFolderFault::ParentStep},
                         Row{"s:/a/..", SharedFolderFault::ParentStep}}) {
    EXPECT_EQ(SharedFolderTextFault(row.folder), row.fault) << row.folder;
  }
}

TEST(SharedFolderCheck, TheDataFolderItselfIsNoSharedFolder) {
  test::TestState t;
  // One folder spelled in other case, with a closing backslash, and with slashes and a "." step:
  // comparing the raw texts would miss all three.
  for (const char* same : {"c:\\kvt\\kvt21", "C:\\KVT\\kvt21\\", "c:/kvt/kvt21/."}) {
    EXPECT_EQ(SharedFolderFaultFor(t.s(), same, "c:\\kvt\\kvt21"), SharedFolderFault::DataFolder) << same;
  }
  EXPECT_EQ(SharedFolderFaultFor(t.s(), "c:\\shared", "c:\\kvt\\kvt21"), SharedFolderFault::None);
}

}  // namespace
}  // namespace kvt
