// What ConnectEntry fills of the entry port, and what stays open for the
// later entry work.

#include "entry/ConnectEntry.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectEntry, FillsTheEntryWindow) {
  TestState t;
  t.AttachScreen();
  ConnectEntry(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmInfractions"));
  EXPECT_TRUE(t.s().forms->Registered("frmContactHome"));
  EXPECT_TRUE(t.s().forms->Registered("frmDirectAssign"));
  const std::vector<std::string> open = {};
  EXPECT_EQ(Unfilled(t.s().ports.entry.Members()), open);
}

}  // namespace
}  // namespace kvt::test
