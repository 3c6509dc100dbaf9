// What ConnectSiteEditor fills of the site editor's port.

#include "siteeditor/ConnectSiteEditor.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ConnectSiteEditor, FillsTheEditorsWindow) {
  TestState t;
  t.AttachScreen();
  ConnectSiteEditor(t.s());
  EXPECT_TRUE(t.s().forms->Registered("frmSiteEditor"));
  EXPECT_EQ(Unfilled(t.s().ports.siteEditor.Members()), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvt::test
