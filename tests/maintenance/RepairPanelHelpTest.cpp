// The repair panel's help texts follow the pointer; Synchronize Comments
// clears the box.

#include <gtest/gtest.h>

#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

// The handlers are called directly with zero coordinates, so only the control that gets the move
// decides the text.
TEST_F(UtilitiesTest, TheRepairPanelsHelpFollowsThePointerAndSynchronizeCommentsClearsIt) {
  frmUtilities& w = Open();
  // Each entry holds just the beginning of the expected help, so the rest of a text may change
  // without breaking the test.
  const std::vector<std::pair<ui::Control*, std::string>> starts{
      {&w.Command2, "If the end of file marker gets lost, blank names may appear"},
      {&w.cmdSetJ, "If the end of file marker is missing, KVT may think you have only one student"},
      {&w.cmdExtensionLinking, "If a student's record suddenly appears to be much shorter than you expect, it may be because"
                               " a link to extended data has been dropped. Click here to search for dropped links and restore them."},
      {&w.jLabel, "This number should be the actual number of student records in you KVT data base."},
      {&w.eofLabel, "This number is related to the actual size of your data file."},
      {&w.zzzLabel, "There should always be a few markers."},
  };
  for (const auto& [control, text] : starts) {
    control->OnMouseMove(0, 0, 0, 0);
    EXPECT_TRUE(w.help.Text().starts_with(text)) << control->Name() << ": " << w.help.Text();
    // Emptying the box after each control matters for the next round too: a text left standing
    // could hide a control that sets none.
    w.cmdSynchComments.OnMouseMove(0, 0, 0, 0);
    EXPECT_EQ(w.help.Text(), "");
  }
}

}  // namespace
}  // namespace kvt::test
