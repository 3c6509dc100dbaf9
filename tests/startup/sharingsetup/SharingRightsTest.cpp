// Where a shared folder may lie, and the trial of the rights a station
// needs there: each right that the folder refuses is named, whatever the
// operation's own error said.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs/FaultPoints.h"
#include "startup/sharingsetup/SharingRights.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

TEST(SharingFolderRefusal, RefusesTheDataFolderARootAndAFolderInside) {
  struct Case {
    const char* folder;
    const char* refusal;  // a word of the message, "" for none
  };
  const Case cases[] = {
      {"c:\\kvt\\kvt21", "same folder"},
      {"C:\\KVT\\KVT21\\", "same folder"},
      {"c:\\", "root of a drive"},
      {"s:", "root of a drive"},
      {"c:\\kvt\\kvt21\\shared", "inside your working directory"},
      {"c:\\kvt\\kvt21share", ""},
      {"c:\\kvt", ""},
      {"s:\\share\\SchoolA", ""},
  };
  for (const Case& c : cases) {
    const std::string refusal = SharingFolderRefusal("c:\\kvt\\kvt21", c.folder);
    if (std::string(c.refusal).empty()) {
      EXPECT_EQ(refusal, "") << c.folder;
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.folder << ": " << refusal;
    }
  }
}

TEST(SharingRights, AFolderThatTakesEverythingPassesAndIsLeftClean) {
  test::TestState t;
  t.s().fs.MkDir("c:\\share");
  t.Write("c:\\share\\Test", "left by an earlier trial\r\n");
  EXPECT_EQ(TestSharingRights(t.s().fs, "c:\\share\\", SharingTrialName("CK", 7)), SharingRight::All);
  EXPECT_TRUE(t.s().fs.List("c:\\share\\").empty());
}

// Every change the trial makes fails in turn (with a "Test" already
// there): each gives the right it stood for, in the trial's order, and
// none is taken for a pass.
TEST(SharingRights, EachRefusedChangeNamesItsRight) {
  std::vector<SharingRight> outcomes;
  for (std::uint64_t n = 1; n < 60; ++n) {
    test::TestState t;
    t.s().fs.MkDir("c:\\share");
    t.Write("c:\\share\\Test", "x\r\n");
    fault_points::Arm(n, fault_points::Action::Fail);
    const SharingRight got = TestSharingRights(t.s().fs, "c:\\share", "CK 3");
    const bool reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    if (!reached) {
      EXPECT_EQ(got, SharingRight::All);
      break;
    }
    EXPECT_NE(got, SharingRight::All) << "point " << n;
    if (outcomes.empty() || outcomes.back() != got) outcomes.push_back(got);
  }
  EXPECT_EQ(outcomes, (std::vector<SharingRight>{SharingRight::Delete, SharingRight::Write, SharingRight::Rename,
                                                 SharingRight::Overwrite, SharingRight::Delete}));
}

TEST(SharingRights, MessagesNameTheRightAndTheSupportNumber) {
  EXPECT_EQ(SharingRightMessage(SharingRight::Rename, "(555) 010-0199"),
            "You have not been given rights to rename files in this folder. Please call (555) 010-0199 for more "
            "info.");
  EXPECT_EQ(SharingRightMessage(SharingRight::All, "x"), "");
  EXPECT_EQ(SharingTrialName("CK", 7), "CK 7");
  EXPECT_EQ(SharingTrialName("AB", 27), "AB 7");
}

}  // namespace
}  // namespace kvt
