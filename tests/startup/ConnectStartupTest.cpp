// What the program's preparation connects: the start-up's windows, and the
// start-up's port as far as its pieces are built. A piece that lands fills
// its member and leaves this list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/KvtProgram.h"
#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectStartup, FillsTheStartupPortAsFarAsItIsBuilt) {
  TestState t;
  t.AttachScreen();
  PrepareKvt(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmMain"));
  EXPECT_EQ(Unfilled(t.s().ports.startup.Members()), std::vector<std::string>{});
  t.s().forms->DestroyAll();
}

TEST(ConnectStartup, FillsTheSharingSetUpMembersOfTheSharingPort) {
  TestState t;
  t.AttachScreen();
  PrepareKvt(t.s());
  EXPECT_TRUE(bool(t.s().ports.sharing.setSharingPath));
  EXPECT_TRUE(bool(t.s().ports.sharing.setUpSharing));
  t.s().forms->DestroyAll();
}

}  // namespace
}  // namespace kvt::test
