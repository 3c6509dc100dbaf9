// What ConnectRoster fills of the roster port.

#include "roster/ConnectRoster.h"

#include <gtest/gtest.h>

#include "tests/core/PortCheck.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

// Connects the roster to a fresh state with a screen attached, then checks that the listed windows
// are registered and that no member of the roster port is left unfilled.
TEST(ConnectRoster, FillsTheAddEditImportAndRoomWindows) {
  TestState t;
  t.AttachScreen();
  ConnectRoster(t.s());
  for (const char* name : {"frmAddStudent", "frmEditBio", "frmAutoReports", "frmImport", "frmRoomNumbers", "frmResPhotoLinks"}) EXPECT_TRUE(t.s().forms->Registered(name));
  const std::vector<std::string> open = {};
  EXPECT_EQ(Unfilled(t.s().ports.roster.Members()), open);
}

}  // namespace
}  // namespace kvt::test
