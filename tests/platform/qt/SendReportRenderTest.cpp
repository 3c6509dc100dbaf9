// The problem report's "Problem Report" window in a real modal window: a
// picture of it (qt-output/send-report.png) showing the title and the text
// that would leave; Escape does not send and Send does.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/ui/Keys.h"
#include "startup/problemreport/frmSendReport.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Asks for consent to send a report and answers from inside the event loop, once with the Send
// button and once with Escape. AskToSendReport returns only when the window has been answered, so
// each test queues its answer with Later before asking. The state is built on an empty data folder
// and attached to the test's host, and both are ended after each test.
class SendReportRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-report");
    state = EmptyDataFolderState(root);
    state->AttachUi(host);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }

  TestHost t{"send-report"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

// Fixed text with the [student] marks already in it, so the test shows that the window passes them
// on, not how they come about.
const char* kReportShown =
    "====================\r\n9/15/2021 10:20 AM - Sharing SetUp\r\n====================\r\n\r\n"
    "KVT launched: 9/15/2021 10:15:00 AM\r\n=====================\r\n= log.dat contains: =\r\n"
    "=====================\r\n9/15/2021     10:00:00 AM   [student] [student]   - Duplicate was Deleted\r\n";

TEST_F(SendReportRenderTest, ShowsTheTitleAndTheTextThatWouldLeave) {
  WindowProbe window;
  WidgetProbe title, text, send;
  bool pictured = false;
  // The probes are copied out while the window is up, and the checks run on the copies after it
  // has been answered. The click on Send comes last because it ends the window.
  Later(host, 20, [&] {
    frmSendReport& w = state->forms->Get<frmSendReport>();
    window = ProbeWindow(host, w);
    title = Probe(host, w.lblTitle);
    text = Probe(host, w.txtReport);
    send = Probe(host, w.cmdSend);
    pictured = SavedPicture(host, w, "send-report.png");
    Click(host, w.cmdSend);
  });
  EXPECT_TRUE(AskToSendReport(*state, "Lincoln High - PC7 - Sharing SetUp", kReportShown));
  EXPECT_TRUE(window.visible && window.modal);
  EXPECT_EQ(window.title, "Problem Report");
  EXPECT_EQ(title.text, "Lincoln High - PC7 - Sharing SetUp");
  EXPECT_NE(text.text.find("[student] [student]"), std::string::npos);
  EXPECT_TRUE(send.visible && send.enabled);
  EXPECT_TRUE(pictured);
}

TEST_F(SendReportRenderTest, EscapeDoesNotSend) {
  // The key goes to the host rather than to a named control, so it reaches whichever window is
  // active. The answer must then be false.
  Later(host, 20, [&] { PressKey(host, ui::key::Escape); });
  EXPECT_FALSE(AskToSendReport(*state, "Lincoln High - PC7 - Sharing SetUp", kReportShown));
}

}  // namespace
}  // namespace kvt::qt::testing
