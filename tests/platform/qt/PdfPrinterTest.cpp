// On a machine without printers the built-in PDF printer takes every
// printout: a PDF file in the printouts folder, the user told where. Read
// back with pdftotext, the text stands where the program put it, and the
// recording printer sees the same text runs.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "BackendTestSupport.h"
#include "PrintedPdf.h"
#include "platform/fs/FileError.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingPrinter.h"

namespace kvt::qt::testing {
namespace {

// A slip as window code prints it: fixed places, one right-aligned text,
// a rule, three faces, and a landscape second page.
void PrintSlip(Printer& p) {
  p.Font = FontSpec{"Arial", 14, true};
  p.CurrentX = 1440;
  p.CurrentY = 720;
  p.Print("Discipline Slip");
  p.Font = FontSpec{"Arial", 10};
  p.CurrentX = 1440;
  p.CurrentY = 1440;
  p.Print("Student: SMITH, Anna");
  p.CurrentX = 6480;
  p.CurrentY = 1440;
  p.Print("Grade 10");
  p.CurrentY = 1800;
  p.CurrentX = p.ScaleWidth() - p.TextWidth("Level 2");
  p.Print("Level 2");
  p.Line(1440, 2160, 10080, 2160, kBlack);
  p.Font = FontSpec{"Times New Roman", 12};
  p.CurrentX = 1440;
  p.CurrentY = 2880;
  p.Print("Consequence: lunch detention");
  p.SetOrientation(kLandscape);
  p.NewPage();
  p.Font = FontSpec{"Courier New", 10};
  p.CurrentX = 1440;
  p.CurrentY = 720;
  p.Print("Page 2 of 2");
  p.EndDoc();
}

class PdfPrinterTest : public ::testing::Test {
 protected:
  TestHost t{"pdf"};
  Printer& printer = t.host->printer();

  std::filesystem::path OnlyPdf() const {
    std::vector<std::filesystem::path> pdfs;
    for (const auto& e : std::filesystem::directory_iterator(t.printouts))
      if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    return pdfs.size() == 1 ? pdfs.front() : std::filesystem::path();
  }
};

TEST_F(PdfPrinterTest, WithoutPrintersTheBuiltInPdfPrinterIsTheDefault) {
  EXPECT_EQ(printer.PrinterNames(), (std::vector<std::string>{kPdfPrinterName}));
  EXPECT_EQ(printer.DeviceName(), kPdfPrinterName);
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), kLetterPrintableWidth);
  EXPECT_DOUBLE_EQ(printer.ScaleHeight(), kLetterPrintableHeight);
  EXPECT_EQ(printer.Duplex(), kSimplex);
  try {
    printer.SetDuplex(kDuplexHorizontal);
    ADD_FAILURE() << "a PDF printer has no duplex";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Number(), ErrPrinter);
  }
  printer.SetOrientation(kLandscape);
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), kLetterPrintableHeight);
}

TEST_F(PdfPrinterTest, APrintoutIsAPdfWithItsTextWhereTheProgramPutIt) {
  PrintSlip(printer);
  const auto pdf = OnlyPdf();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(t.toldFiles, (std::vector<std::filesystem::path>{pdf}));
  EXPECT_EQ(pdf.filename().string().rfind("KVT printout ", 0), 0u);

  const std::string layout = PdfToText(pdf, {"-layout"});
  ASSERT_FALSE(layout.empty()) << "pdftotext failed";
  EXPECT_TRUE(std::regex_search(layout, std::regex("Student: SMITH, Anna +Grade 10")));
  EXPECT_NE(layout.find("Consequence: lunch detention"), std::string::npos);
  EXPECT_NE(layout.find("\fPage 2 of 2"), std::string::npos);  // on the next page

  const PdfBoxes boxes = ReadPdfBoxes(pdf);
  const auto& pages = boxes.pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NEAR(pages[0].width, 612, 0.5);  // letter, portrait
  EXPECT_NEAR(pages[0].height, 792, 0.5);
  EXPECT_NEAR(pages[1].width, 792, 0.5);  // the second page is landscape

  // The same printout on the recording printer: the same runs, each at the
  // place the PDF shows (the printable area starts a quarter inch in).
  auto recording = std::make_shared<RecordingPrinter>(std::vector<PrinterInfo>{PrinterInfo{kPdfPrinterName}});
  Printer recorded(recording);
  PrintSlip(recorded);
  ASSERT_EQ(recording->Documents().size(), 1u);
  const auto& doc = recording->Documents()[0];
  ASSERT_EQ(doc.pages.size(), 2u);
  std::size_t runs = 0;
  for (std::size_t page = 0; page < doc.pages.size(); ++page) {
    for (const TextRun& run : doc.pages[page].drawing.texts) {
      SCOPED_TRACE(run.text);
      const std::string first = run.text.substr(0, run.text.find(' '));
      const PdfWord* found = FindWord(boxes, static_cast<int>(page), first);
      ASSERT_NE(found, nullptr);
      // Right-aligned text depends on each printer's measuring; the rest
      // lies exactly where code put it.
      const double tolerance = run.text == "Level 2" ? 3.0 : 1.5;
      EXPECT_NEAR(found->xMin, 18 + run.x / 20, tolerance);
      EXPECT_NEAR(found->yMin, 18 + run.y / 20, 1.5);
      ++runs;
    }
  }
  EXPECT_EQ(runs, 6u);
}

// The PDF carries the title its job gave the document ("KVT" outside any
// job), as a queue shows it; a title set while a document is open names
// the next one.
TEST_F(PdfPrinterTest, ThePdfIsTitledAfterItsPrintout) {
  const auto titleOf = [this] {
    const auto pdf = OnlyPdf();
    const std::string meta = PdfToText(pdf, {"-htmlmeta"});
    std::filesystem::remove(pdf);
    std::smatch m;
    if (!std::regex_search(meta, m, std::regex("<title>([^<]*)</title>"))) return std::string("(no title)");
    return m[1].str();
  };
  printer.Print("a page");
  printer.EndDoc();
  EXPECT_EQ(titleOf(), "KVT");
  printer.SetTitle(PrintTitle{"Student Report - Full Report"});
  printer.Print("a report");
  printer.SetTitle(PrintTitle{"Slips"});
  printer.EndDoc();
  EXPECT_EQ(titleOf(), "Student Report - Full Report");
}

TEST_F(PdfPrinterTest, TheRightEdgeIsMeasuredWithThePrintersFonts) {
  printer.Font = FontSpec{"Arial", 10};
  const double real = printer.TextWidth("Tardy to first period");
  EXPECT_NEAR(real / TableFontMetrics().TextWidth(printer.Font, "Tardy to first period"), 1.0, 0.03);
  printer.Font = FontSpec{"Courier New", 10};
  EXPECT_NEAR(printer.TextWidth("0123456789"), 10 * 0.6 * 10 * 20, 6);  // 600/1000 em a character
}

TEST_F(PdfPrinterTest, AKilledDocumentWritesNothingAndNamesNeverCollide) {
  printer.Print("never printed");
  printer.KillDoc();
  EXPECT_TRUE(OnlyPdf().empty());
  EXPECT_TRUE(t.toldFiles.empty());
  std::ofstream(t.printouts / "KVT printout 2021-09-13 08.00.00.pdf") << "x";
  std::ofstream(t.printouts / "KVT printout 2021-09-13 08.00.00 (2).pdf") << "x";
  EXPECT_EQ(UniquePrintoutName(t.printouts, "2021-09-13 08.00.00"),
            t.printouts / "KVT printout 2021-09-13 08.00.00 (3).pdf");
  EXPECT_EQ(UniquePrintoutName(t.printouts, "2021-09-13 08.00.01"),
            t.printouts / "KVT printout 2021-09-13 08.00.01.pdf");
}

TEST(PdfPrinterFolder, TheHostsPdfPrinterFilesIntoPrintoutsUnderTheDataFolder) {
  const auto data = FreshFolder("pdf-data");
  std::vector<std::filesystem::path> opened;
  QtHostOptions options;  // its own device: the PDF printer when CUPS has none
  options.openPrintout = [&](const std::filesystem::path& file) { opened.push_back(file); };
  QtHost host(options);
  if (host.printer().DeviceName() != kPdfPrinterName) GTEST_SKIP() << "printers are installed here";
  host.SetPrintoutsFolder(data);
  BoxProbe told;  // the notice says where it went
  Later(host, 40, [&] {
    told = ProbeBox();
    AnswerBox("OK");
  });
  host.printer().Print("Slip");
  host.printer().EndDoc();
  ASSERT_TRUE(std::filesystem::is_directory(data / "Printouts"));
  ASSERT_NE(host.QtPrinter(), nullptr);
  EXPECT_EQ(host.QtPrinter()->LastPdfFile().parent_path(), data / "Printouts");
  EXPECT_TRUE(std::filesystem::exists(host.QtPrinter()->LastPdfFile()));
  EXPECT_EQ(told.text, PrintedToFileNotice(host.QtPrinter()->LastPdfFile()));
  EXPECT_EQ(told.icon, "Information");
  // Once the box is answered the file opens in the desktop's PDF viewer.
  EXPECT_EQ(opened, (std::vector<std::filesystem::path>{host.QtPrinter()->LastPdfFile()}));
}

// A run of two printouts held together asks for one OK, naming both files,
// and opens both once it is answered.
TEST(PdfPrinterFolder, AHeldRunTellsItsPrintoutsOnce) {
  const auto data = FreshFolder("pdf-held");
  std::vector<std::filesystem::path> opened;
  QtHostOptions options;
  options.openPrintout = [&](const std::filesystem::path& file) { opened.push_back(file); };
  QtHost host(options);
  if (host.printer().DeviceName() != kPdfPrinterName) GTEST_SKIP() << "printers are installed here";
  host.SetPrintoutsFolder(data);
  int boxes = 0;
  BoxProbe told;
  const auto answer = [&] {
    ++boxes;
    told = ProbeBox();
    AnswerBox("OK");
  };
  host.printer().HoldFileNotices(true);
  for (const char* text : {"Slips", "Lists"}) {
    host.printer().Print(text);
    host.printer().EndDoc();
  }
  EXPECT_TRUE(opened.empty()) << "nothing is told while the run is held";
  Later(host, 40, answer);
  host.printer().HoldFileNotices(false);
  EXPECT_EQ(boxes, 1);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0], opened[1]);
  EXPECT_EQ(told.text, PrintedToFilesNotice(opened));
}

}  // namespace
}  // namespace kvt::qt::testing
