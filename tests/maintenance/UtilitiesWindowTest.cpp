// The utilities window: what its load shows and greys, its trace, and the
// buttons it runs itself or opens through the other subsystems' ports.

#include <gtest/gtest.h>

#include "core/services/StartUpTrace.h"
#include "maintenance/UtilitiesButtons.h"
#include "maintenance/windows/frmUpdateAssistant.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

// Opens the utilities window on the headless host and works its controls as a user would.
// Messages, inputs and modal windows are scripted before the click that raises them, and
// PendingAnswers at zero shows that the script was used up. Marker files and the sharing status
// are set before Open, because the load reads them. Ports to other subsystems are replaced by
// lambdas that record or count the calls.
TEST_F(UtilitiesTest, AnEditorWithTheSeatTakenMayBumpThePublisherButNotEditTheSite) {
  s().fs.MkDir("c:\\share");
  s().core.sharing.SetSharedFolder("c:\\share");
  Put("c:\\share\\FRONT.pub");
  Put("DataRefused");
  Put("Log.dat");
  Put(s().BasePath() + "myComputer.kvt");
  frmUtilities& w = Open();
  EXPECT_EQ(w.Caption(), "KVT - Utilities");
  EXPECT_EQ(s().core.sharing.SharedFolder(), "c:\\share\\");
  EXPECT_TRUE(w.cmdBumpPub.Visible());
  EXPECT_FALSE(w.Command12.Enabled());
  EXPECT_TRUE(w.cmdBackUp.Enabled());
  EXPECT_TRUE(w.cmdForceDownload.Visible());
  EXPECT_TRUE(w.ClearLog.Visible());
  EXPECT_FALSE(w.cmdPseudoID.Visible());
  EXPECT_FALSE(w.ScreenNote.Visible());  // the headless screen is 15360 twips wide
  EXPECT_TRUE(w.cmdMergeAll.Visible());
}

TEST_F(UtilitiesTest, TheLoadTracesWhatItFoundAndEndsTheTrace) {
  s().core.sharing.NetUserStatus = "Subscriber";
  // Tracing must be on before the window opens, since the load writes its lines only then and
  // switches tracing off at its end.
  CreateStartUpLog(s());
  frmUtilities& w = Open();
  EXPECT_FALSE(w.cmdDR.Enabled());
  EXPECT_FALSE(w.Command12.Enabled());
  EXPECT_FALSE(TracingOn(s()));
  const std::vector<std::string> trace = ts.Lines(s().BasePath() + "StartUp.log");
  // Compared in full and in order, so a line added to, moved in or reworded in the load must
  // change here as well. The cmdBumpPub line comes twice, once among the marker files and again
  // after the status.
  const std::vector<std::string> expected = {"",
                                             std::string(60, '='),
                                             "Log Re-Opened when User Clicked Utilities with Shift and Alt",
                                             std::string(60, '='),
                                             " ",
                                             "Testing for ddrs.off",
                                             "cmdDDRSon.Visible = False",
                                             "cmdBumpPub.Visible = False",
                                             "cmdForceDownLoad.Visible = False",
                                             "ScreenNote.Visible = False",
                                             "ClearLog.Visible = False",
                                             "NetUserStatus = Subscriber",
                                             "cmdBumpPub.Visible = False",
                                             "frmUtilities as been loaded"};
  EXPECT_EQ(trace, expected);
  // Without tracing the load writes nothing.
  w.Unload();
  // Tracing ended with the first load, so this second one must leave the log as it was.
  Open();
  EXPECT_EQ(ts.Lines(s().BasePath() + "StartUp.log"), expected);
}

TEST_F(UtilitiesTest, HelpFollowsThePointer) {
  frmUtilities& w = Open();
  EXPECT_EQ(w.help.Text(), "Move the pointer over a button at the right to view help information.\r\n");
  w.cmdDocs.OnMouseMove(0, 0, 0, 0);
  EXPECT_EQ(w.help.Text(), "Access the KVT User Guide OnLine.");
  w.Command8.OnMouseMove(0, 0, 0, 0);
  EXPECT_NE(w.help.Text().find("contacting us at " + s().install.supportPhone + " first."), std::string::npos);
  // Set after the window is open: the help text is chosen when the pointer moves, so the ball's
  // text follows the current shift.
  s().core.AsOfDate = "10/1/2021";
  w.crystalBall.OnMouseMove(0, 0, 0, 0);
  EXPECT_EQ(w.help.Text(), "Click the Crystal Ball to turn data date shift off");
}

TEST_F(UtilitiesTest, TheCrystalBallShiftsTheDateAndCancelsTheShift) {
  frmUtilities& w = Open();
  host.AnswerMessage(ui::MsgResult::OK, "Are you sure you want to sift the date");
  // Not a date, so the click ends in the message and the shift stays off.
  host.AnswerInput("the day after", "Enter a new date");
  host.AnswerMessage(ui::MsgResult::OK, "Please enter a date in any correct format.");
  w.crystalBall.UserClick();
  EXPECT_EQ(s().core.AsOfDate, "");
  EXPECT_EQ(w.Label7.Caption(), "Date Shift Off");

  host.AnswerMessage(ui::MsgResult::OK, "Are you sure you want to sift the date");
  host.AnswerInput("10/20/2021", "Enter a new date");
  w.crystalBall.UserClick();
  EXPECT_EQ(s().core.AsOfDate, "10/20/2021");
  EXPECT_EQ(w.Label7.Caption(), "Date Shift On");
  EXPECT_EQ(w.Label5.Caption(), "10/20/2021");
  EXPECT_EQ(host.Inputs().back().request.defaultText, "9/15/2021");

  host.AnswerMessage(ui::MsgResult::OK, "KVT data date shifting has been cancelled");
  // While a shift is on, the same button cancels it at once, without the question or the date
  // input.
  w.crystalBall.UserClick();
  EXPECT_EQ(s().core.AsOfDate, "");
  EXPECT_EQ(w.Label7.Caption(), "Date Shift Off");
  // Cancel at the question changes nothing.
  host.AnswerMessage(ui::MsgResult::Cancel, "Are you sure you want to sift the date");
  w.crystalBall.UserClick();
  EXPECT_EQ(s().core.AsOfDate, "");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(UtilitiesTest, SendReportGoesThroughTheReportSenderOrToTheUpdate) {
  std::vector<std::string> sent;
  bool mailerStarts = false;
  // mailerStarts is captured by reference, so changing it below changes what the next call
  // returns.
  s().ports.startup.blab = [&](ProgramState&, const std::string& reason) {
    sent.push_back(reason);
    return mailerStarts ? ReportOutcome::Started : ReportOutcome::Declined;
  };
  frmUtilities& w = Open();
  host.AnswerMessage(ui::MsgResult::OK, "You will first need to update your software to do this.");
  // The assistant opens as a modal window, so the script has to close it for the click to return.
  host.OnModal(frmUpdateAssistant::kName, [](ui::Form& f) { dynamic_cast<frmUpdateAssistant&>(f).cmdCancel.UserClick(); });
  w.cmdSendReport.UserClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Shown(frmUpdateAssistant::kName), 1) << "Update Software pressed";
  // The header is written even on the way to the update, when nothing is sent.
  const std::vector<std::string> header = ts.Lines(s().BasePath() + "Report.hdr");
  ASSERT_EQ(header.size(), 1u);
  EXPECT_NE(header[0].find(" - User clicked 'Send Report'"), std::string::npos);

  // With this file in place the button calls the report sender instead of offering the update.
  Put(s().BasePath() + "report.txt", "mailer\r\n");
  w.cmdSendReport.UserClick();  // the sender said why it did not send
  EXPECT_EQ(sent, std::vector<std::string>{" - Report Sent"});
  mailerStarts = true;
  // Only a started mailer leads to this message. After Declined the window adds none of its own,
  // which is why nothing was queued for the click before.
  host.AnswerMessage(ui::MsgResult::OK, "Your program has attempted to send the report.");
  w.cmdSendReport.UserClick();
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(UtilitiesTest, ForceDownloadLeavesItsMarkerAndEndsTheProgram) {
  frmUtilities& w = Open();
  // No DataRefused marker exists here, so the load left the button hidden and the test has to show
  // it.
  w.cmdForceDownload.SetVisible(true);
  host.AnswerMessage(ui::MsgResult::OK, "Relaunch your program to download the data.");
  // The click ends the program and EndReason catches the text. The marker must already be on disk
  // by then, because the next start is to act on it.
  EXPECT_EQ(EndReason([&] { w.cmdForceDownload.UserClick(); }), "Relaunch your program to download the data.");
  EXPECT_TRUE(ts.Exists("DownLoadAnyWay"));
}

TEST_F(UtilitiesTest, SharingSetupPreparesTheChooserUnlessShiftAndAltAndTheTimersRunAfter) {
  s().core.sharing.NetUserStatus = "publish";
  int prepared = 0, shown = 0;
  s().ports.sharing.setSharingPath = [&](ProgramState&) { ++prepared; };
  // Stands for the chooser and looks at the state while it is open: the utilities window is hidden
  // and the network timer stopped. After each return the loop below finds the window visible and
  // both timers running.
  s().ports.startup.showWorkingDirectoryFixed = [&](ProgramState& st) {
    ++shown;
    EXPECT_FALSE(st.forms->Get<frmUtilities>().Visible());
    EXPECT_FALSE(main().NetWorkTimer.Enabled());
  };
  frmUtilities& w = Open();
  // Shift alone still prepares the path; only Shift and Alt together skip it.
  for (const auto& [shift, prepares] : {std::pair{0, 1}, std::pair{ui::kShiftMask, 1},
                                        std::pair{ui::kShiftMask | ui::kAltMask, 0}}) {
    // Reset for each pass, while shown runs on to 3: the chooser opens each time, whether prepared
    // or not.
    prepared = 0;
    // The mouse-up is raised directly because it carries the Shift and Alt state the button
    // decides by.
    w.Command8.OnMouseUp(1, shift, 0, 0);
    EXPECT_EQ(prepared, prepares) << shift;
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(main().NetWorkTimer.Enabled());
    EXPECT_TRUE(main().WebTimer.Enabled());
  }
  EXPECT_EQ(shown, 3);
}

TEST_F(UtilitiesTest, ButtonsOfLandedWorkOpenThroughTheirPorts) {
  std::vector<std::string> opened;
  // Each port gets a function that keeps its own label and adds it to the one shared list, so the
  // list shows both which ports were called and in what order.
  const auto note = [&](const char* what) { return [&opened, what](ProgramState&) { opened.push_back(what); }; };
  s().ports.printing.showSelectPrinter = note("printer");
  s().ports.printing.showPrintQuality = note("quality");
  s().ports.startup.showSetUpWizard = note("wizard");
  s().ports.siteEditor.showSiteEditor = note("site editor");
  frmUtilities& w = Open();
  for (ui::CommandButton* b : {&w.cmdSelectPrinter, &w.cmdPrintQuality, &w.cmdSetUpWizard, &w.Command12}) b->UserClick();
  EXPECT_EQ(opened, (std::vector<std::string>{"printer", "quality", "wizard", "site editor"}));
  EXPECT_EQ(Notices(), 0);
  // The archives open as a real modal window and not through a replaced port, so the script has to
  // unload it for the click to return.
  host.OnModal("frmArchives", [](ui::Form& f) { f.Unload(); });
  w.cmdArchives.UserClick();
  EXPECT_EQ(Shown("frmArchives"), 1);
  EXPECT_EQ(Notices(), 0);
}

TEST_F(UtilitiesTest, TheGuideOpensOnlyWhenTheUserAgreesAndSaysWhenNoBrowserTakesIt) {
  frmUtilities& w = Open();
  host.AnswerMessage(ui::MsgResult::No, "launch your browser");
  w.cmdDocs.UserClick();
  EXPECT_TRUE(shell().opened.empty());
  host.AnswerMessage(ui::MsgResult::Yes, "launch your browser");
  w.cmdDocs.UserClick();
  EXPECT_EQ(shell().opened, std::vector<std::string>{"https://kvt.example/data/OnLineGuide/guide.htm"});
  EXPECT_FALSE(w.Frame4.Visible());
  // From here the shell turns the address down, so agreeing leads to a second message about the
  // browser.
  shell().acceptOpen = false;
  host.AnswerMessage(ui::MsgResult::Yes, "launch your browser");
  host.AnswerMessage(ui::MsgResult::OK, "No web browser could be started");
  w.cmdDocs.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(UtilitiesTest, ClosingReArmsTheWebTimerThatWasOn) {
  frmUtilities& w = Open();
  // The fixture has set WebTimerWasOn. With the timer switched off here, finding it on below can
  // only come from the closing.
  main().WebTimer.SetEnabled(false);  // the main window's button paused it
  w.Command1.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_TRUE(main().WebTimer.Enabled());
}

TEST_F(UtilitiesTest, ChangeStartUpDateAsksTheVerificationCodeFirst) {
  frmUtilities& w = Open();
  w.cmdChangeStartDate.SetVisible(true);  // as the support tools' reveal leaves it
  // Giving up at the code must leave everything as it was, with neither a notice nor the NZ.old
  // file.
  host.CancelInput();
  w.cmdChangeStartDate.UserClick();
  ASSERT_EQ(host.Inputs().size(), 1u);
  EXPECT_NE(host.Inputs()[0].request.prompt.find("verification code"), std::string::npos);
  EXPECT_EQ(Notices(), 0);
  EXPECT_FALSE(ts.Exists("NZ.old"));
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// Shift or Alt on the help picture shows the support tools; any mouse-up
// there gives up the current record; the panels hide the middle ones again.
TEST_F(UtilitiesTest, TheHelpPictureRevealsTheSupportToolsAndThePanelsHideTwo) {
  frmUtilities& w = Open();
  // Any number but zero would do; it makes the reset by the first mouse-up visible.
  s().core.CurrentRecordNo = 4;
  w.Picture1.UserMouseUp(1, 0, 10, 10);
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
  EXPECT_FALSE(w.cmdBlindDelete.Visible());
  w.Picture1.UserMouseUp(1, ui::kAltMask, 10, 10);
  EXPECT_TRUE(w.cmdFixGrades.Visible());
  EXPECT_TRUE(w.cmdBlindDelete.Visible());
  EXPECT_TRUE(w.cmdChangeStartDate.Visible());
  w.cmdEndSemester.UserClick();
  EXPECT_FALSE(w.cmdBlindDelete.Visible());
  EXPECT_FALSE(w.cmdChangeStartDate.Visible());
  EXPECT_TRUE(w.cmdFixGrades.Visible()) << "the help frame's tool stays";
}

}  // namespace
}  // namespace kvt::test
