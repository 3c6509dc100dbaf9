// The printer choice: the row selected at opening, OK keeping the choice
// in KVTprinter.txt (whole, at every fault point), Cancel changing
// nothing, no printers at all, and the choice applied at the next start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "printing/ConnectPrinting.h"
#include "printing/printers/KeptPrinter.h"
#include "printing/printers/windows/frmSelectPrinter.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

class PrinterChoiceTest : public PrintingTest {
 protected:
  PrinterChoiceTest() {
    t.AttachScreen();
    ConnectPrinting(s());
    Installed({"Office Laser", "office laser", "Hall Copier"}, "Hall Copier");
  }
  void Installed(const std::vector<std::string>& names, const std::string& fallback) {
    std::vector<PrinterInfo> printers;
    for (const std::string& n : names) printers.push_back(PrinterInfo{n});
    t.host().PrinterDevice().SetPrinters(printers, fallback);
    if (!fallback.empty()) s().host->printer().SelectPrinter(fallback);
  }
  std::string Current() { return s().host->printer().DeviceName(); }
  // The window opened; `drive` acts on it.
  void Choose(const std::function<void(frmSelectPrinter&)>& drive) {
    t.host().OnModal(frmSelectPrinter::kName, [&drive](ui::Form& f) { drive(dynamic_cast<frmSelectPrinter&>(f)); });
    s().ports.printing.showSelectPrinter(s());
  }
};

TEST_F(PrinterChoiceTest, TheRowOfTheCurrentPrinterNamedExactly) {
  struct Row {
    const char* current;
    int row;
  };
  const std::vector<std::string> names = {"Office Laser", "office laser", "Hall Copier"};
  for (const Row& r : {Row{"office laser", 1}, Row{"Office Laser", 0}, Row{"Hall Copier", 2}, Row{"Gone", 0}})
    EXPECT_EQ(PrinterRowOf(names, r.current), r.row) << r.current;
  EXPECT_EQ(PrinterRowOf({}, "Any"), -1);
}

TEST_F(PrinterChoiceTest, OkKeepsTheChoiceAndTheNextStartUsesIt) {
  ASSERT_EQ(Current(), "Hall Copier");
  Choose([](frmSelectPrinter& w) {
    EXPECT_EQ(w.Caption(), "KVT Printer Select");
    EXPECT_EQ(w.PrinterList.ListCount(), 3);
    EXPECT_EQ(w.PrinterList.ListIndex(), 2);
    w.PrinterList.SetListIndex(1);
    w.cmdOK.Press();
  });
  EXPECT_EQ(Current(), "office laser");
  EXPECT_EQ(t.Lines(kKeptPrinterFile), (std::vector<std::string>{"office laser"}));

  // The next start: a fresh printer on the default, then the kept choice.
  s().host->printer().SelectPrinter("Hall Copier");
  UseKeptPrinter(s());
  EXPECT_EQ(Current(), "office laser");

  // Renamed since: the default stays and the file is left as it was.
  Installed({"Office Laser", "Hall Copier"}, "Hall Copier");
  s().host->printer().SelectPrinter("Hall Copier");
  UseKeptPrinter(s());
  EXPECT_EQ(Current(), "Hall Copier");
  EXPECT_EQ(t.Lines(kKeptPrinterFile), (std::vector<std::string>{"office laser"}));
}

TEST_F(PrinterChoiceTest, CancelChangesNothing) {
  Choose([](frmSelectPrinter& w) {
    w.PrinterList.SetListIndex(0);
    w.cmdCancel.Press();
  });
  EXPECT_EQ(Current(), "Hall Copier");
  EXPECT_FALSE(s().fs.FileExists(kKeptPrinterFile));
}

TEST_F(PrinterChoiceTest, NoPrintersIsSaidAndOkKeepsAnEmptyLine) {
  Installed({}, "");
  Choose([](frmSelectPrinter& w) {
    EXPECT_EQ(w.PrinterList.ListCount(), 0);
    w.cmdOK.Press();
  });
  EXPECT_EQ(told, (std::vector<std::string>{"No Printers Were Found"}));
  EXPECT_EQ(t.Lines(kKeptPrinterFile), (std::vector<std::string>{""}));
  UseKeptPrinter(s());
}

// A kill anywhere in the rewrite leaves the old choice or the new one.
TEST_F(PrinterChoiceTest, TheKeptChoiceIsNeverTorn) {
  WriteLines(s().fs, kKeptPrinterFile, {"Hall Copier"});
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    WriteLines(s().fs, kKeptPrinterFile, {"Hall Copier"});
    reached = EndsAtFaultPoint(n, [this] { KeepPrinterChoice(s(), "Office Laser"); });
    const std::vector<std::string> lines = t.Lines(kKeptPrinterFile);
    EXPECT_TRUE(lines == std::vector<std::string>{"Hall Copier"} || lines == std::vector<std::string>{"Office Laser"})
        << "point " << n;
  }
}

}  // namespace
}  // namespace kvt::test
