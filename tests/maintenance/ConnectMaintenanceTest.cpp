// What ConnectMaintenance fills of the maintenance port, and what stays
// open for the later maintenance work.

#include "maintenance/ConnectMaintenance.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/core/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectMaintenance, FillsTheUtilitiesWindowAndTheStartUpLogCopy) {
  TestState t;
  t.AttachScreen();
  ConnectMaintenance(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmUtilities"));
  EXPECT_TRUE(t.s().forms->Registered("frmRestartMarker"));
  EXPECT_TRUE(t.s().forms->Registered("frmFreshStarts"));
  EXPECT_TRUE(t.s().forms->Registered("frmDownLoadPrompt"));
  EXPECT_TRUE(t.s().forms->Registered("frmUpdateAssistant"));
  const std::vector<std::string> open = {"showRollBack", "showLostRecordSearch", "showBackUpWizard", "bumpUp",
                                         "showRemoveWithdrawn"};
  EXPECT_EQ(Unfilled(t.s().ports.maintenance.Members()), open);
}

}  // namespace
}  // namespace kvt::test
