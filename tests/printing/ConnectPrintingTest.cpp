// What ConnectPrinting fills of the printing's port, and what stays open
// for the later printing work.

#include "printing/ConnectPrinting.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectPrinting, FillsTheTaskManagerButtons) {
  TestState t;
  t.AttachScreen();
  ConnectPrinting(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmTaskManager"));
  EXPECT_TRUE(t.s().forms->Registered("frmQuorinLevelTable"));
  EXPECT_EQ(Unfilled(t.s().ports.printing.Members()), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvt::test
