// What ConnectAnalysis fills of the analysis port, and what stays open for
// the later analysis work.

#include "analysis/ConnectAnalysis.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectAnalysis, FillsTheAnalysisWindow) {
  TestState t;
  t.AttachScreen();
  ConnectAnalysis(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmDataAnalysis"));
  EXPECT_TRUE(t.s().forms->Registered("frmDemeritHistory"));
  EXPECT_TRUE(t.s().forms->Registered("frmCustomPrompt"));
  EXPECT_TRUE(t.s().forms->Registered("frmTandL"));
  EXPECT_TRUE(t.s().forms->Registered("TitleDataOnTop"));
  EXPECT_TRUE(Unfilled(t.s().ports.analysis.Members()).empty());
}

}  // namespace
}  // namespace kvt::test
