// The award-slip maker in a real window on the sample school, left as a
// picture (qt-output/award-slip.png) for a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "printing/awards/frmAwardSlip.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

TEST(AwardSlipRender, ShowsTheTextsLevelsGradesAndPreview) {
  TestHost t{"award-slip"};
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-award-slip");
  {
    std::unique_ptr<ProgramState> state = StartSampleSchool(*t.host, root);
    ProgramState& s = *state;
    frmAwardSlip& w = s.forms->Get<frmAwardSlip>();
    w.Show();
    w.chkQXevel(0).UserClick();
    w.chkHelp.UserClick();
    w.cmdBatch.UserMouseMove(0, 0, 10, 10);
    RunEventsFor(20);
    const WindowProbe window = ProbeWindow(*t.host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "KVT - Award Slip Maker");
    ASSERT_TRUE(SavedPicture(*t.host, w, "award-slip.png"));
    s.forms->DestroyAll();
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace kvt::qt::testing
