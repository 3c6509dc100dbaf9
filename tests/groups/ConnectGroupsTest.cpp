// What ConnectGroups fills of the groups port, and what stays open for the
// later group work.

#include "groups/ConnectGroups.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/core/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectGroups, FillsTheGroupsWindows) {
  TestState t;
  t.AttachScreen();
  ConnectGroups(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmFlags"));
  EXPECT_TRUE(t.s().forms->Registered("frmListMembers"));
  EXPECT_TRUE(t.s().forms->Registered("frmCSV"));
  const std::vector<std::string> open = {"showStudentPhotos"};
  EXPECT_EQ(Unfilled(t.s().ports.groups.Members()), open);
}

}  // namespace
}  // namespace kvt::test
