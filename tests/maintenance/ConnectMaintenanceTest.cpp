// What ConnectMaintenance fills of the maintenance port, and what stays
// open for the later maintenance work.

#include "maintenance/ConnectMaintenance.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectMaintenance, FillsEveryMemberAndRegistersItsWindows) {
  TestState t;
  t.AttachScreen();
  ConnectMaintenance(t.s());
  for (const char* window : {"frmUtilities", "frmRestartMarker", "frmFreshStarts", "frmBackUpWizard",
                             "frmDownLoadPrompt", "frmUpdateAssistant", "frmArchives", "frmRemoveWithdrawn",
                             "frmRollBack", "frmLostRecordSearch"})
    EXPECT_TRUE(t.s().forms->Registered(window)) << window;
  EXPECT_EQ(Unfilled(t.s().ports.maintenance.Members()), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvt::test
