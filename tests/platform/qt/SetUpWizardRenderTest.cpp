// The set-up wizard in a real window, page by page, left as pictures
// (qt-output/setupwizard-intro.png, -staff.png, -infractions.png,
// -finish.png) for a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "startup/YearNames.h"
#include "startup/setupwizard/frmSetUpWizard.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Walks the wizard forward from its first page to its last by pressing each page's own button,
// checking a few controls and saving a picture at four stops. The entries made on the way are what
// later pages build on, so the order of presses and entries matters. The Finish button is only
// looked at, never pressed, and the window is unloaded instead.
TEST(SetUpWizardRender, ThePagesTheirHeadingAndTheNarrowStrip) {
  TestHost t{"setupwizard"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-setupwizard");
  std::unique_ptr<ProgramState> state = EmptyDataFolderState(root);
  // A known code set before the wizard is made, so that the last page can be checked for it.
  state->install.verificationCode = "5150";
  SetYearNames(*state);
  state->AttachUi(host);
  {
    frmSetUpWizard w(host, *state);
    w.Show();
    const WindowProbe window = ProbeWindow(host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "Set Up Wizard");
    EXPECT_TRUE(Probe(host, w.Next0).visible);
    EXPECT_FALSE(Probe(host, w.MoreFrame).visible);
    EXPECT_EQ(Probe(host, w.Label1).text,
              "The SetUp Wizard will walk you through the steps needed to get KVT up and running the first time.");
    ASSERT_TRUE(SavedPicture(host, w, "setupwizard-intro.png", 1000));

    w.Next0.Press();
    w.Next7.Press();
    w.HisSchool.SetText("Lincoln High");
    w.HisName.SetText("Dr. Smith");
    w.Next1.Press();
    w.More2.Press();
    EXPECT_TRUE(Probe(host, w.staff(0)).visible);
    // The first staff code is made from the name entered above: "Dr. Smith" loses its title and
    // gives the first four letters in lower case, "smit".
    EXPECT_EQ(Probe(host, w.staff(0)).text, "smit");
    EXPECT_TRUE(Probe(host, w.help).visible);
    ASSERT_TRUE(SavedPicture(host, w, "setupwizard-staff.png", 1000));

    w.Next2.Press();
    w.grade(9).SetValue(1);
    w.Next3.Press();
    EXPECT_TRUE(Probe(host, w.infraction(9)).visible);
    // The test never enters this text, so it is the wizard's own wording for that line.
    EXPECT_EQ(Probe(host, w.infraction(9)).text, "Report to detention as assigned.");
    // A control of an earlier page must be hidden again once its page is left.
    EXPECT_FALSE(Probe(host, w.HisSchool).visible);
    ASSERT_TRUE(SavedPicture(host, w, "setupwizard-infractions.png", 1000));

    w.Next4.Press();
    w.Next5.Press();
    EXPECT_TRUE(Probe(host, w.Finish).visible);
    EXPECT_EQ(Probe(host, w.DeleteCode).text, "5150");
    ASSERT_TRUE(SavedPicture(host, w, "setupwizard-finish.png", 1000));
    w.Unload();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
