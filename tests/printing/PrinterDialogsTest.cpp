// The print-quality window (each test its own printout, the chosen
// quality on its page) and the progress window of a long print run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/print/PageDump.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Keys.h"
#include "printing/ConnectPrinting.h"
#include "printing/printers/PrintQuality.h"
#include "printing/printers/windows/frmPrintCancel.h"
#include "printing/printers/windows/frmPrintQuality.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Opens the printing windows through the ports and checks what they print, tell and leave set. The
// constructor attaches a screen and calls ConnectPrinting before a test opens a window. Window
// tests run their clicks in a handler during the modal call, then read the documents the host
// kept. Those documents, the printer's quality and the told notices outlast one opening, so
// looping tests take a count first or reset them. The test without a printer calls the print
// functions directly.
class PrinterDialogsTest : public PrintingTest {
 protected:
  PrinterDialogsTest() {
    t.AttachScreen();
    ConnectPrinting(s());
    s().core.School = "Synthetic High School";
  }
  // The handler is registered before the window is shown, because the clicks have to happen while
  // the modal call runs. Casting to a reference throws if another form opens, so a wrong window
  // cannot pass unnoticed.
  void Quality(const std::function<void(frmPrintQuality&)>& drive) {
    t.host().OnModal(frmPrintQuality::kName, [&drive](ui::Form& f) { drive(dynamic_cast<frmPrintQuality&>(f)); });
    s().ports.printing.showPrintQuality(s());
  }
  const std::vector<PrintedDocument>& Docs() { return t.host().PrintedDocuments(); }
  std::string PageText(const PrintedPage& p) { return RenderTextGrid(p.drawing); }
};

TEST_F(PrinterDialogsTest, DoneSetsTheChosenQualityOnItsOwnPrintout) {
  const std::pair<int, int> cases[] = {{0, -1}, {1, -2}, {2, -3}, {3, -4}};
  for (const auto& [option, quality] : cases) {
    const std::size_t before = Docs().size();
    bool openedOnHigh = false;
    // The init capture copies option, since before C++20 a lambda cannot capture a structured
    // binding by name.
    Quality([&, option = option](frmPrintQuality& w) {
      // Read before the click changes the choice. Option4 is expected even after an earlier case
      // left the printer at another quality.
      openedOnHigh = w.Option4.Value();
      ui::OptionButton* options[] = {&w.Option1, &w.Option2, &w.Option3, &w.Option4};
      options[option]->UserClick();
      w.Command1.Press();
      // Command1 closes the window itself, so this handler needs no Unload.
      EXPECT_FALSE(w.Loaded());
    });
    EXPECT_TRUE(openedOnHigh);
    ASSERT_EQ(Docs().size(), before + 1) << "the test line is sent at once, not with the next report";
    const PrintedDocument& d = Docs().back();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].settings.printQuality, quality);
    EXPECT_NE(PageText(d.pages[0]).find("this is simply a test"), std::string::npos);
    // The chosen quality also stays on the printer after the page is sent.
    EXPECT_EQ(s().host->printer().PrintQuality(), quality);
  }
}

TEST_F(PrinterDialogsTest, FourQualitiesPrintOnePageEach) {
  Quality([](frmPrintQuality& w) {
    // Command2 sends its four pages as one document and leaves the window open; Command1 then
    // sends its own test line, which makes two documents.
    w.Command2.Press();
    w.Command1.Press();
  });
  ASSERT_EQ(Docs().size(), 2u);
  const PrintedDocument& d = Docs()[0];
  ASSERT_EQ(d.pages.size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    const PrintedPage& p = d.pages[static_cast<std::size_t>(n - 1)];
    // Page number and code run in opposite directions: page 1 carries -1 and page 4 carries -4.
    EXPECT_EQ(p.settings.printQuality, -n);
    ASSERT_EQ(p.drawing.texts.size(), 1u);
    EXPECT_EQ(p.drawing.texts[0].text, "The quality of this page is " + std::to_string(n) + " ");
  }
}

// The typed code becomes the quality; one the printer does not take (a
// word reads as 0) is said and prints nothing; Cancel does nothing.
TEST_F(PrinterDialogsTest, ManualTestPrintsTheTypedCodeOrSaysItIsRefused) {
  // An empty typed stands for cancelling the input box, which differs from typing a refused code:
  // only the refusal gives a notice.
  struct Case {
    std::optional<std::string> typed;
    int quality;  // of the page; 0 = nothing printed
  };
  const Case cases[] = {{"-2", -2}, {"300", 300}, {"draft", 0}, {"-9", 0}, {std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(cancel)"));
    told.clear();
    // No accepted case uses -4, so finding it afterwards proves that a refused or cancelled code
    // left the printer alone.
    s().host->printer().SetPrintQuality(-4);
    const std::size_t before = Docs().size();
    // The reply is queued before the window opens, because Command3 asks for the code inside the
    // modal handler.
    if (c.typed) {
      t.host().AnswerInput(*c.typed, "Enter a print quality code");
    } else {
      t.host().CancelInput("Enter a print quality code");
    }
    Quality([](frmPrintQuality& w) {
      w.Command3.Press();
      w.Unload();
    });
    EXPECT_EQ(t.host().Inputs().back().request.title, "Synthetic High School - printer test");
    if (c.quality == 0) {
      EXPECT_EQ(Docs().size(), before);
      EXPECT_EQ(s().host->printer().PrintQuality(), -4);
      EXPECT_EQ(told, c.typed ? std::vector<std::string>{RefusedQualityNotice(*c.typed)} : std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(Docs().size(), before + 1);
    const PrintedPage& p = Docs().back().pages.at(0);
    EXPECT_EQ(p.settings.printQuality, c.quality);
    const TextRun& last = p.drawing.texts.back();
    EXPECT_EQ(last.text, "Testing code: " + *c.typed);
    EXPECT_EQ(last.font.name, "times");
    EXPECT_EQ(last.font.size, 14);
    EXPECT_EQ(p.drawing.texts.size(), 7u) << "six blank lines and the code, below an empty line";
    EXPECT_EQ(p.drawing.texts[0].text, " ");
  }
}

// Without a printer the tests are errors the window reports, never a
// refused code.
TEST(PrintQualityTests, WithoutAPrinterEachTestFails) {
  Printer none(std::make_shared<RecordingPrinter>(std::vector<PrinterInfo>{}));
  const std::vector<std::function<void()>> tests = {[&] { PrintQualityChosen(none, -1); },
                                                    [&] { PrintFourQualities(none); },
                                                    [&] { PrintManualQualityTest(none, "-2"); }};
  for (const auto& run : tests) {
    // Only FileError is caught, so another exception type fails the test, as does a run that
    // returns normally.
    try {
      run();
      ADD_FAILURE() << "printed without a printer";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Number(), 482);
    }
  }
}

// The run's progress window: caption, bar and Escape heard by the run;
// it closes with the handle.
TEST_F(PrinterDialogsTest, ProgressWindowFollowsTheRunAndHearsEscape) {
  // With 0 records the bar still gets a maximum of 1, so Advance(12) stops at 1; with 40 it shows
  // 12.
  for (const int records : {40, 0}) {
    auto progress = s().ports.printing.openPrintProgress(s(), "smit", records);
    auto& w = s().forms->Get<frmPrintCancel>();
    ASSERT_TRUE(w.Loaded() && w.Visible());
    EXPECT_EQ(w.Caption(), "Printing report for smit");
    EXPECT_TRUE(w.progressBar1.Visible());
    EXPECT_EQ(w.progressBar1.Max(), std::max(records, 1));
    progress->Advance(12);
    EXPECT_EQ(w.progressBar1.Value(), std::min(12, std::max(records, 1)));
    EXPECT_FALSE(progress->CancelAsked());
    const int beeps = t.host().Beeps();
    // The key goes to whichever control has the focus, as a user's would, and the run must still
    // hear it.
    w.UserKeyTo(w.ActiveControl(), {ui::key::Escape, 0});
    EXPECT_EQ(t.host().Beeps(), beeps + 1);
    EXPECT_TRUE(progress->CancelAsked());
    // Dropping the handle is what closes the window; no Unload is called.
    progress.reset();
    EXPECT_FALSE(s().forms->Get<frmPrintCancel>().Loaded());
  }
}

}  // namespace
}  // namespace kvt::test
