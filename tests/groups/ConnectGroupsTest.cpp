// What ConnectGroups fills of the groups port.

#include "groups/ConnectGroups.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

// Connects the groups to a state with a screen attached, then checks that four windows can be
// found by name and that the port has no member left unfilled.
TEST(ConnectGroups, FillsTheGroupsWindows) {
  TestState t;
  t.AttachScreen();
  ConnectGroups(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmFlags"));
  EXPECT_TRUE(t.s().forms->Registered("frmListMembers"));
  EXPECT_TRUE(t.s().forms->Registered("frmCSV"));
  EXPECT_TRUE(t.s().forms->Registered("frmPhotos"));
  EXPECT_TRUE(Unfilled(t.s().ports.groups.Members()).empty());
}

}  // namespace
}  // namespace kvt::test
