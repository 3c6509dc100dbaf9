// The three printer windows in real windows: the printer choice, the
// print-quality window (its options and buttons) and the
// progress of a long print run, and the box of a printer that fails, each
// left as a picture in the build folder (qt-output/select-printer.png,
// print-quality.png, print-progress.png, printer-failed.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BackendTestSupport.h"
#include "analysis/RankReport.h"
#include "core/services/PrintJob.h"
#include "platform/print/Printer.h"
#include "printing/ConnectPrinting.h"
#include "printing/printers/windows/frmPrintCancel.h"
#include "printing/printers/windows/frmPrintQuality.h"
#include "printing/printers/windows/frmSelectPrinter.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary data folder and a program state attached to a test host. The
// windows under test hold up the call that opens them, except the progress window, so those tests
// queue their probing with Later first and check the copied results once the call has returned.
class PrinterDialogsRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-printers");
    state = EmptyDataFolderState(root);
    // The DOS-style working folder is set before the printing code is connected and any window
    // opens.
    state->fs.ChDir("c:\\kvt\\kvt21");
    state->AttachUi(host);
    ConnectPrinting(*state);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }

  TestHost t{"printer-dialogs"};
  // Bound from `t`, so `t` has to be declared above it; `state`, declared last, is destroyed
  // before the host it is attached to.
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST_F(PrinterDialogsRenderTest, APrinterThatFailsIsToldInABoxAndTheProgramGoesOn) {
  // The PDF printer's folder cannot be made: a file stands in its place.
  t.printouts = root / "blocked";
  // The temporary stream closes at the end of this statement, so the file is in place before
  // printing starts.
  std::ofstream(t.printouts) << "x";
  BoxProbe seen;
  bool saved = false;
  // Queued before the print call, because the box is raised inside that call and waits there for
  // its answer.
  Later(host, 20, [&] {
    seen = ProbeBox();
    saved = SaveBoxScreenshot(OutputFolder() / "printer-failed.png");
    // The answer comes last: once the box is closed there is nothing left to probe or draw.
    AnswerBox("OK");
  });
  EXPECT_FALSE(PrintRankList(*state, RankReportTextsOf(false, "09-01-21", "09-15-21"), {"  12 Doe, John"}));
  ASSERT_TRUE(seen.open);
  EXPECT_EQ(seen.title, kNotPrintedTitle);
  EXPECT_EQ(seen.icon, "Exclamation");
  EXPECT_NE(seen.text.find("Error 482: Printer error"), std::string::npos) << seen.text;
  EXPECT_TRUE(saved);
  // A failed run must not leave its document open in the printer.
  EXPECT_FALSE(host.printer().DocumentOpen());
}

TEST_F(PrinterDialogsRenderTest, SelectPrinterListsThePrinters) {
  WindowProbe window;
  int rows = 0;
  bool saved = false;
  // Title, row count and picture are taken while the window is up; pressing Cancel then lets
  // showSelectPrinter return.
  Later(host, 20, [&] {
    auto& w = state->forms->Get<frmSelectPrinter>();
    window = ProbeWindow(host, w);
    rows = w.PrinterList.ListCount();
    saved = SavedPicture(host, w, "select-printer.png");
    w.cmdCancel.Press();
  });
  state->ports.printing.showSelectPrinter(*state);
  EXPECT_EQ(window.title, "KVT Printer Select");
  EXPECT_GE(rows, 1) << "the PDF printer is always offered";
  EXPECT_TRUE(saved);
}

TEST_F(PrinterDialogsRenderTest, PrintQualityOpensOnHigh) {
  WindowProbe window;
  WidgetProbe high, done;
  bool saved = false;
  // Runs while showPrintQuality is waiting. The probes are copies, so they can still be checked
  // after Unload has closed the window.
  Later(host, 20, [&] {
    auto& w = state->forms->Get<frmPrintQuality>();
    window = ProbeWindow(host, w);
    high = Probe(host, w.Option4);
    done = Probe(host, w.Command1);
    saved = SavedPicture(host, w, "print-quality.png");
    w.Unload();
  });
  state->ports.printing.showPrintQuality(*state);
  EXPECT_EQ(window.title, "Set Printer Quality");
  EXPECT_EQ(high.text, "high");
  EXPECT_TRUE(high.visible);
  EXPECT_EQ(done.text, "Done");
  EXPECT_TRUE(saved);
}

TEST_F(PrinterDialogsRenderTest, PrintProgressShowsTheBarAndHidesItsButton) {
  // The returned object keeps the progress window open, and this call returns at once, so the test
  // can probe the window directly without Later.
  auto progress = state->ports.printing.openPrintProgress(*state, "smit", 200);
  progress->Advance(80);
  // Lets the window draw the new progress before it is probed.
  RunEventsFor(20);
  auto& w = state->forms->Get<frmPrintCancel>();
  EXPECT_EQ(ProbeWindow(host, w).title, "Printing report for smit");
  EXPECT_TRUE(Probe(host, w.progressBar1).visible);
  EXPECT_FALSE(Probe(host, w.Command1).visible);
  EXPECT_TRUE(SavedPicture(host, w, "print-progress.png", 500));
  // Letting go of the object is what closes the window; the events that follow give it time to
  // unload.
  progress.reset();
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
}

}  // namespace
}  // namespace kvt::qt::testing
