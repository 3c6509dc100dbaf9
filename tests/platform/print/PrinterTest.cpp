/*
 * Follows documents from the drawing calls on a Printer to the device that receives them, here a
 * recording one that keeps what it is given. The first output opens a document, NewPage finishes a
 * sheet, and nothing reaches the device until EndDoc, the choice of another printer or the end of
 * the Printer's life sends the whole document. KillDoc drops it instead. Page settings are fixed
 * by the first output on a page, so the order of setting and printing matters throughout.
 */
#include "platform/print/Printer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fs/FileError.h"
#include "platform/print/PageDump.h"
#include "platform/print/RecordingPrinter.h"

namespace kvt {
namespace {

PrinterInfo Named(const char* name, bool canDuplex = true) {
  PrinterInfo info;
  info.deviceName = name;
  info.canDuplex = canDuplex;
  return info;
}

// Runs the call and gives the number of the FileError it throws, or 0 if it throws nothing. An
// exception of another type passes through and fails the test.
template <typename F>
int PrinterErrorOf(F&& f) {
  try {
    f();
  } catch (const FileError& e) {
    return e.Number();
  }
  return 0;
}

// Two of the printers differ only in the case of their names, and the default one cannot print on
// both sides. The device is declared before the printer because members are built in that order
// and the printer is built from it.
class PrinterTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingPrinter> device = std::make_shared<RecordingPrinter>(
      std::vector<PrinterInfo>{Named("Laser"), Named("\\\\office\\Slips", false), Named("laser")},
      "\\\\office\\Slips");
  Printer printer{device};
  // A reference to the device's own list, so documents sent later show up without asking the
  // device anew.
  const std::vector<PrintedDocument>& docs() const { return device->Documents(); }
};

TEST_F(PrinterTest, StartsOnTheDefaultPrinterAndListsAllInOrder) {
  EXPECT_EQ(printer.DeviceName(), "\\\\office\\Slips");
  EXPECT_EQ(printer.PrinterNames(),
            (std::vector<std::string>{"Laser", "\\\\office\\Slips", "laser"}));
  // A default that is not installed: the first printer.
  Printer other(std::make_shared<RecordingPrinter>(std::vector<PrinterInfo>{Named("A"), Named("B")},
                                                   "Gone"));
  EXPECT_EQ(other.DeviceName(), "A");
}

TEST_F(PrinterTest, SelectingComparesNamesExactly) {
  EXPECT_TRUE(printer.SelectPrinter("laser"));
  EXPECT_EQ(printer.DeviceName(), "laser");
  EXPECT_TRUE(printer.SelectPrinter("Laser"));
  EXPECT_EQ(printer.DeviceName(), "Laser");
  // A name that is not found leaves the printer chosen before in place.
  EXPECT_FALSE(printer.SelectPrinter("LASER"));
  EXPECT_FALSE(printer.SelectPrinter(""));
  EXPECT_EQ(printer.DeviceName(), "Laser");
}

TEST_F(PrinterTest, SelectingAnotherPrinterSendsTheOpenDocumentToTheOldOne) {
  printer.Print("for the slips printer");
  printer.Font.size = 14;
  // The choice closes the open document first, on the printer it was written for, and only then do
  // the pen and the font start afresh.
  ASSERT_TRUE(printer.SelectPrinter("Laser"));
  ASSERT_EQ(docs().size(), 1u);
  EXPECT_EQ(docs()[0].deviceName, "\\\\office\\Slips");
  EXPECT_FALSE(printer.DocumentOpen());
  EXPECT_DOUBLE_EQ(printer.CurrentY, 0);
  EXPECT_DOUBLE_EQ(printer.Font.size, 10);  // the new printer's own font
  printer.Print("x");
  printer.EndDoc();
  EXPECT_EQ(docs().at(1).deviceName, "Laser");
}

TEST_F(PrinterTest, SelectingTheCurrentPrinterChangesNothing) {
  printer.Font.name = "times new roman";
  printer.Print("pending");
  // Choosing the current printer again must not end the document, or a caller that chooses before
  // every print would split its output.
  EXPECT_TRUE(printer.SelectPrinter("\\\\office\\Slips"));
  EXPECT_TRUE(printer.DocumentOpen());
  EXPECT_EQ(printer.FontName(), "times new roman");
  EXPECT_TRUE(docs().empty());
}

TEST_F(PrinterTest, DocumentOfSeveralPages) {
  printer.Font.name = "Arial";
  printer.Print("page one");
  // Moving the pen after the text shows that NewPage resets x as well as y.
  printer.CurrentX = 5000;
  printer.NewPage();
  EXPECT_DOUBLE_EQ(printer.CurrentX, 0);
  EXPECT_DOUBLE_EQ(printer.CurrentY, 0);
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.Print("page two");
  printer.NewPage();
  printer.Line(0, 100, 11400, 100, kBlack);
  EXPECT_TRUE(docs().empty());  // nothing leaves before the end of the document
  printer.EndDoc();
  ASSERT_EQ(docs().size(), 1u);
  ASSERT_EQ(docs()[0].pages.size(), 3u);
  EXPECT_EQ(DumpPage(docs()[0].pages[0].drawing), "T 0,0 Arial 10 |page one|\n");
  EXPECT_EQ(DumpPage(docs()[0].pages[1].drawing), "T 0,0 Arial 10 |page two|\n");
  EXPECT_EQ(DumpPage(docs()[0].pages[2].drawing), "L 0,100-11400,100\n");
  // The page number goes back to 1 with the end of the document, ready for the next.
  EXPECT_EQ(printer.PageNumber(), 1);
  EXPECT_FALSE(printer.DocumentOpen());
}

TEST_F(PrinterTest, NextOutputAfterEndDocOpensANewDocumentAtTheTop) {
  printer.Print("first");
  printer.Print("second line");
  printer.EndDoc();
  EXPECT_DOUBLE_EQ(printer.CurrentY, 0);
  printer.Print("again");
  printer.EndDoc();
  ASSERT_EQ(docs().size(), 2u);
  EXPECT_EQ(docs()[1].pages.size(), 1u);
  EXPECT_DOUBLE_EQ(docs()[1].pages[0].drawing.texts.at(0).y, 0);
}

TEST_F(PrinterTest, EndDocWithoutOutputPrintsNothing) {
  printer.EndDoc();
  // Moving the pen and changing the font are not output, so they open no document. EndDoc still
  // puts the pen back at the top.
  printer.CurrentY = 900;
  printer.Font.bold = true;
  printer.EndDoc();
  EXPECT_TRUE(docs().empty());
  EXPECT_DOUBLE_EQ(printer.CurrentY, 0);
}

TEST_F(PrinterTest, NoBlankPageAfterAFinalNewPage) {
  printer.Print("only");
  // The second page gets no output, so it is dropped at the end of the document. A blank page with
  // output after it is kept, as the next test shows.
  printer.NewPage();
  printer.EndDoc();
  ASSERT_EQ(docs().size(), 1u);
  EXPECT_EQ(docs()[0].pages.size(), 1u);
}

TEST_F(PrinterTest, BlankPageBetweenTwoNewPagesIsKept) {
  printer.Print("one");
  printer.NewPage();
  printer.NewPage();
  printer.Print("three");
  printer.EndDoc();
  ASSERT_EQ(docs().at(0).pages.size(), 3u);
  EXPECT_TRUE(docs()[0].pages[1].drawing.Empty());
}

// Whether a page counts as used depends on Print having been called, not on marks being on it: the
// page is sent although its drawing is empty.
TEST_F(PrinterTest, EmptyLinesAreOutput) {
  printer.Print("");  // a sheet was started even though nothing shows on it
  printer.EndDoc();
  ASSERT_EQ(docs().size(), 1u);
  EXPECT_TRUE(docs()[0].pages.at(0).drawing.Empty());
}

TEST_F(PrinterTest, KillDocDiscardsTheDocument) {
  printer.Print("kept");
  printer.EndDoc();
  printer.Print("discarded");
  printer.NewPage();
  printer.Print("discarded too");
  // The page finished by NewPage goes too, not just the current one.
  printer.KillDoc();
  EXPECT_FALSE(printer.DocumentOpen());
  EXPECT_DOUBLE_EQ(printer.CurrentX, 0);
  EXPECT_DOUBLE_EQ(printer.CurrentY, 0);
  EXPECT_EQ(printer.PageNumber(), 1);
  // With the document gone this sends nothing, so the list ends with "kept" and "after" alone.
  printer.EndDoc();
  printer.Print("after");
  printer.EndDoc();
  ASSERT_EQ(docs().size(), 2u);
  EXPECT_EQ(docs()[0].pages.at(0).drawing.texts.at(0).text, "kept");
  ASSERT_EQ(docs()[1].pages.size(), 1u);
  EXPECT_EQ(docs()[1].pages[0].drawing.texts.at(0).text, "after");
}

TEST_F(PrinterTest, BoldIsReadBackAndRecordedPerText) {
  printer.Font.bold = true;
  // Without a line end, so that the next text continues where this one stops.
  printer.Print("Heading", false);
  EXPECT_TRUE(printer.Font.bold);
  printer.Font.bold = false;
  printer.Print(" body");
  const auto& texts = printer.Page().texts;
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].font.bold);
  EXPECT_FALSE(texts[1].font.bold);
  // The second text starts after the bold one, measured bold.
  FontSpec bold = printer.Font;
  bold.bold = true;
  EXPECT_DOUBLE_EQ(texts[1].x, printer.Metrics().TextWidth(bold, "Heading"));
}

TEST_F(PrinterTest, OrientationSwapsWidthAndHeight) {
  EXPECT_EQ(printer.Orientation(), kPortrait);
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 11520);
  EXPECT_DOUBLE_EQ(printer.ScaleHeight(), 15120);
  printer.SetOrientation(kLandscape);
  EXPECT_EQ(printer.Orientation(), kLandscape);
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 15120);
  EXPECT_DOUBLE_EQ(printer.ScaleHeight(), 11520);
  // A refused value raises the error and leaves the landscape setting as it was.
  for (int refused : {0, 3, -1}) {
    EXPECT_EQ(PrinterErrorOf([&] { printer.SetOrientation(refused); }), ErrPrinter);
    EXPECT_EQ(printer.Orientation(), kLandscape);
  }
}

// The first page is landscape because its settings were fixed when "table" was printed. Portrait,
// set after that, waits for the second page, where draft quality joins it because nothing has been
// printed there yet.
TEST_F(PrinterTest, SettingsApplyFromTheNextPageWithOutput) {
  printer.SetOrientation(kLandscape);
  printer.Print("table");
  printer.SetOrientation(kPortrait);  // too late for this page
  printer.NewPage();
  printer.SetPrintQuality(kDraftQuality);  // before any output: this page
  printer.Print("list");
  printer.EndDoc();
  const auto& pages = docs().at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].settings, (PageSettings{kLandscape, kSimplex, kHighQuality}));
  EXPECT_EQ(pages[1].settings, (PageSettings{kPortrait, kSimplex, kDraftQuality}));
}

TEST_F(PrinterTest, QualityTestPagesEachKeepTheirQuality) {
  for (int n = 1; n <= 4; ++n) {
    printer.SetPrintQuality(-n);
    printer.Print("The quality of this page is " + std::to_string(n) + " ");
    // The last pass leaves a blank fifth page open, which EndDoc drops, so four pages arrive.
    printer.NewPage();
  }
  printer.EndDoc();
  const auto& pages = docs().at(0).pages;
  ASSERT_EQ(pages.size(), 4u);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(pages[static_cast<std::size_t>(n - 1)].settings.printQuality, -n);
}

TEST_F(PrinterTest, PrintQualityAcceptsCodesAndResolutions) {
  for (int quality : {-1, -2, -3, -4, 300, 600}) {
    printer.SetPrintQuality(quality);
    EXPECT_EQ(printer.PrintQuality(), quality);
  }
  // Zero and the negative numbers below -4 are refused; the 600 accepted last stays in force.
  for (int refused : {0, -5, -100}) {
    EXPECT_EQ(PrinterErrorOf([&] { printer.SetPrintQuality(refused); }), ErrPrinter);
    EXPECT_EQ(printer.PrintQuality(), 600);
  }
}

TEST_F(PrinterTest, DuplexOnAPrinterWithDuplex) {
  // The default printer of the fixture has no duplex, so one that has it must be chosen first.
  ASSERT_TRUE(printer.SelectPrinter("Laser"));
  EXPECT_EQ(printer.Duplex(), kSimplex);
  printer.SetDuplex(kDuplexVertical);
  EXPECT_EQ(printer.Duplex(), kDuplexVertical);
  printer.Print("two-sided");
  printer.EndDoc();
  EXPECT_EQ(docs().at(0).pages.at(0).settings.duplex, kDuplexVertical);
  for (int refused : {0, 4})
    EXPECT_EQ(PrinterErrorOf([&] { printer.SetDuplex(refused); }), ErrPrinter);
  EXPECT_EQ(printer.Duplex(), kDuplexVertical);
}

TEST_F(PrinterTest, DuplexOnAPrinterWithoutDuplex) {
  EXPECT_EQ(printer.Duplex(), kSimplex);  // the slips printer has none
  printer.SetDuplex(kSimplex);             // asking for one side is no error
  EXPECT_EQ(PrinterErrorOf([&] { printer.SetDuplex(kDuplexHorizontal); }), ErrPrinter);
  EXPECT_EQ(printer.Duplex(), kSimplex);
}

TEST_F(PrinterTest, ADeviceDuplexDefaultIsTakenWhenChosen) {
  PrinterInfo duplexing = Named("Duplexing");
  duplexing.duplex = kDuplexHorizontal;
  PrinterInfo broken = Named("Claims duplex", false);
  broken.duplex = kDuplexHorizontal;
  // Replaces the device's list while the Printer is in use. SelectPrinter has to look at the new
  // list, not at one read earlier.
  device->SetPrinters({duplexing, broken});
  ASSERT_TRUE(printer.SelectPrinter("Duplexing"));
  EXPECT_EQ(printer.Duplex(), kDuplexHorizontal);
  ASSERT_TRUE(printer.SelectPrinter("Claims duplex"));
  // The device's default of two sides is ignored because the same entry says the printer cannot do
  // it.
  EXPECT_EQ(printer.Duplex(), kSimplex);
}

TEST_F(PrinterTest, PendingDocumentIsSentWhenThePrinterGoesAway) {
  {
    // The inner block ends the Printer's life while the device lives on, so what the destructor
    // sends can still be read.
    Printer local(device);
    local.Print("left open");
  }
  ASSERT_EQ(docs().size(), 1u);
  EXPECT_EQ(docs()[0].pages.at(0).drawing.texts.at(0).text, "left open");
}

// With no printer installed, asking for names, choosing and reading the page still work without an
// error. Drawing, measuring, settings and even ending or discarding a document raise the printer
// error.
TEST(PrinterWithoutPrinters, EveryUseRaisesPrinterError) {
  auto device = std::make_shared<RecordingPrinter>(std::vector<PrinterInfo>{});
  Printer printer(device);
  EXPECT_TRUE(printer.PrinterNames().empty());
  EXPECT_FALSE(printer.Installed());
  EXPECT_EQ(printer.DeviceName(), "");
  EXPECT_FALSE(printer.SelectPrinter("Laser"));
  // Held as a list of functions so that one loop tries them all; the index in the failure message
  // tells which one did not raise the error.
  const std::vector<std::function<void()>> uses = {
      [&] { printer.Print("x"); },
      [&] { printer.Print("", false); },
      [&] { printer.Line(0, 0, 1, 1, kBlack); },
      [&] { printer.LineTo(1, 1, kBlack); },
      [&] { printer.Box(0, 0, 1, 1, kBlack, true); },
      [&] { (void)printer.TextWidth("x"); },
      [&] { (void)printer.TextHeight(); },
      [&] { (void)printer.FontName(); },
      [&] { (void)printer.ScaleWidth(); },
      [&] { (void)printer.ScaleHeight(); },
      [&] { (void)printer.Duplex(); },
      [&] { printer.SetDuplex(kSimplex); },
      [&] { printer.SetOrientation(kLandscape); },
      [&] { printer.SetPrintQuality(kDraftQuality); },
      [&] { printer.NewPage(); },
      [&] { printer.EndDoc(); },
      [&] { printer.KillDoc(); },
  };
  for (std::size_t i = 0; i < uses.size(); ++i)
    EXPECT_EQ(PrinterErrorOf(uses[i]), ErrPrinter) << "use " << i;
  EXPECT_TRUE(printer.Page().Empty());
  EXPECT_TRUE(device->Documents().empty());

  // A printer installed later can be chosen.
  device->SetPrinters({Named("New")});
  // The new printer has to be chosen by name before the same Printer object can be used.
  EXPECT_TRUE(printer.SelectPrinter("New"));
  printer.Print("x");
  printer.EndDoc();
  EXPECT_EQ(device->Documents().size(), 1u);
}

// A device with one printer that refuses each document and counts how often it was asked.
class RefusingDevice final : public PrinterDevice {
 public:
  std::vector<PrinterInfo> Printers() const override { return {Named("Jammed")}; }
  std::string DefaultPrinter() const override { return "Jammed"; }
  std::shared_ptr<const FontMetrics> Metrics(const std::string&) const override {
    return std::make_shared<TableFontMetrics>();
  }
  void Print(const PrintedDocument&) override {
    // Counted before the throw, as nothing after it would run.
    ++attempts;
    throw FileError(ErrPrinter, "Jammed");
  }
  int attempts = 0;
};

TEST(PrinterDeviceFailure, ReachesTheCallerAndTheDocumentIsNotSentTwice) {
  auto device = std::make_shared<RefusingDevice>();
  {
    Printer printer(device);
    printer.Print("x");
    // EndDoc must close the document even though the device throws. Were it still open, the
    // destructor at the end of the block would send it again and the count would be 2.
    EXPECT_EQ(PrinterErrorOf([&] { printer.EndDoc(); }), ErrPrinter);
    EXPECT_FALSE(printer.DocumentOpen());
    EXPECT_DOUBLE_EQ(printer.CurrentY, 0);
  }
  EXPECT_EQ(device->attempts, 1);
}

}  // namespace
}  // namespace kvt
