// What ConnectSharing fills of the sharing port; what stays open waits for
// the later sharing work (the set-up's two members come from the start-up).

#include "sharing/ConnectSharing.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectSharing, FillsTheSharingPortAsFarAsItIsBuilt) {
  TestState t;
  t.AttachScreen();
  ConnectSharing(t.s());
  const std::vector<std::string> open = {"setSharingPath", "setUpSharing", "askWorkstationName"};
  EXPECT_TRUE(t.s().forms->Registered("frmCopyDataFiles"));
  EXPECT_EQ(Unfilled(t.s().ports.sharing.Members()), open);
}

}  // namespace
}  // namespace kvt::test
