// "Contact Home Requests" opened from the main window of the sample school
// with two requests waiting: the count line and its three buttons, left as
// a picture (qt-output/contact-home.png) for a person to look at.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class ContactHomeRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-callhome");
    state = StartSampleSchool(host, root, [](ProgramState& s) {
      WriteLines(s.fs, "c:\\kvt\\kvt21\\callhome.dat",
                 {"b0Adams Ann" + std::string(19, ' '), "b0Baker Bob" + std::string(19, ' '), "zzzzz"});
    });
    state->forms->Get("frmMain").FindAs<ui::CommandButton>("Command9")->Press();  // "Contact Home Requests"
    RunEventsFor(20);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }

  TestHost t{"contact-home"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST_F(ContactHomeRenderTest, OpensWithTheCountAndLeavesAPicture) {
  ui::Form& w = state->forms->Get("frmContactHome");
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "KVT - Contact Home Requests");
  EXPECT_EQ(Probe(host, *w.Find("countText")).text, "There appears to be 2 requests.");
  EXPECT_TRUE(Probe(host, *w.Find("cmdPrintContacts")).enabled);
  ASSERT_TRUE(SavedPicture(host, w, "contact-home.png", 1000));
}

}  // namespace
}  // namespace kvt::qt::testing
