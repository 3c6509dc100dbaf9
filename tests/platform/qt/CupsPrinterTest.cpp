// A real printer: a CUPS scheduler of the test's own (tools/private-cups,
// reached through CUPS_SERVER) with queues that file every job as a PDF.
// KVT prints through the Qt printer backend to those queues, chosen by the
// user over the scheduler's default; the PDFs read back hold the pages'
// text inside the printable area of A4 and Letter paper, and the
// scheduler's own record names each job after its printout. One scheduler
// serves the suite: the CUPS library keeps the first server it reaches for
// the process. Skipped only where cupsd cannot run at all.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "PrintedPdf.h"
#include "core/records/StudentFile.h"
#include "core/services/PrintJob.h"
#include "platform/print/Printer.h"
#include "platform/shell/Spawn.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChosen = "KVT-Test-PDF";  // A4, the PDF driver's own paper
constexpr const char* kLetter = "KVT-Test-Letter";
constexpr const char* kDefault = "KVT-Front-Office";
const fs::path kScript = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "tools" / "private-cups";
const fs::path kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// The least margin a printout keeps from each edge: a quarter inch.
constexpr double kLeastMarginPoints = 18;

std::optional<int> RunTool(const std::string& tool, std::vector<std::string> args) {
  const std::string file = spawn::FindProgram(tool, "");
  if (file.empty()) return -1;
  args.insert(args.begin(), tool);
  return spawn::RunDetachedWithin(file, args, std::chrono::seconds(60));
}

// The PDF driver with US Letter for its paper in place of A4.
void WriteLetterDriver(const fs::path& file) {
  std::istringstream lines(ReadAll(kPdfDriver));
  std::ofstream out(file);
  std::string line;
  while (std::getline(lines, line)) {
    for (const char* key : {"*DefaultPageSize:", "*DefaultPageRegion:", "*DefaultImageableArea:",
                            "*DefaultPaperDimension:"})
      if (line.rfind(key, 0) == 0) line = std::string(key) + " Letter";
    out << line << "\n";
  }
}

class CupsPrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Under the system's temporary folder: a socket's path must stay short.
    folder = kvt::test::MakeTempFolder("kvt-cups");
    const auto rc = Script("start", kChosen, std::chrono::minutes(2));
    if (rc == 3) {
      cannotRun = ReadAll(folder / "cannot-run");
      return;
    }
    if (rc != 0) {
      startFailure = "tools/private-cups start failed; its log: " + (folder / "log").string();
      return;
    }
    started = true;
    setenv("CUPS_SERVER", (folder / "cups.sock").c_str(), 1);
    // A second queue, the scheduler's default, that holds every job it gets:
    // a printout lands in the PDF folder only through a chosen queue.
    // Qt reads the printer list once a process: every queue is added here.
    const fs::path letterDriver = folder / "letter.ppd";
    WriteLetterDriver(letterDriver);
    const std::vector<std::vector<std::string>> steps = {
        {"-p", kDefault, "-v", "cups-pdf:/", "-P", kPdfDriver.string()},
        {"-p", kLetter, "-E", "-v", "cups-pdf:/", "-P", letterDriver.string(), "-o",
         "pdftops-renderer-default=pdftocairo"},
        {"-d", kDefault}};
    for (const auto& step : steps) {
      if (RunTool("lpadmin", step) != 0) startFailure = "lpadmin failed";
    }
    if (RunTool("cupsaccept", {kDefault}) != 0) startFailure = "cupsaccept failed";
  }
  static void TearDownTestSuite() {
    if (started) Script("stop", kChosen, std::chrono::seconds(30));
    unsetenv("CUPS_SERVER");
    std::error_code ec;
    if (!failed) fs::remove_all(folder, ec);
  }
  void SetUp() override {
    if (!cannotRun.empty()) GTEST_SKIP() << cannotRun;
    ASSERT_TRUE(startFailure.empty()) << startFailure;
    before = Pdfs();
  }
  void TearDown() override {
    if (HasFailure()) failed = true;
  }

  static std::optional<int> Script(const std::string& action, const std::string& queue,
                                   std::chrono::milliseconds wait) {
    return spawn::RunDetachedWithin(kScript.string(), {"private-cups", action, folder.string(), queue}, wait);
  }
  static std::set<fs::path> Pdfs() {
    std::set<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(folder / "out"))
      if (e.path().extension() == ".pdf") pdfs.insert(e.path());
    return pdfs;
  }
  // The PDFs filed since the test began, once `queue` has no job left.
  std::vector<fs::path> NewPdfs(const std::string& queue) const {
    EXPECT_EQ(Script("wait", queue, std::chrono::minutes(3)), 0) << "a job never left " << queue;
    std::vector<fs::path> pdfs;
    for (const fs::path& pdf : Pdfs())
      if (!before.count(pdf)) pdfs.push_back(pdf);
    return pdfs;
  }
  // The names of the queue's jobs, oldest first, from the scheduler's own
  // record of each job (its control file, IPP attributes).
  static std::vector<std::string> JobNames(const std::string& queue) {
    std::map<int, std::string> byId;
    for (const auto& e : fs::directory_iterator(folder / "spool")) {
      const std::string file = e.path().filename().string();
      if (file.size() < 2 || file[0] != 'c') continue;
      const std::map<std::string, std::string> job = JobAttributes(ReadAll(e.path()));
      const auto uri = job.find("printer-uri");
      if (uri == job.end() || !uri->second.ends_with("/printers/" + queue)) continue;
      byId[std::stoi(file.substr(1))] = job.count("job-name") ? job.at("job-name") : "(no name)";
    }
    std::vector<std::string> names;
    for (const auto& [id, name] : byId) names.push_back(name);
    return names;
  }
  // The first value of each attribute of an IPP message.
  static std::map<std::string, std::string> JobAttributes(const std::string& bytes) {
    std::map<std::string, std::string> values;
    const auto u16 = [&](std::size_t at) {
      return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) << 8 |
             static_cast<unsigned char>(bytes[at + 1]);
    };
    std::size_t at = 8;  // version, operation, request id
    std::string name;
    while (at < bytes.size()) {
      const auto tag = static_cast<unsigned char>(bytes[at++]);
      if (tag == 0x03) break;  // the end of the attributes
      if (tag < 0x10) continue;  // a group begins
      if (at + 2 > bytes.size()) break;
      const std::size_t nameLength = u16(at);
      if (at + 2 + nameLength + 2 > bytes.size()) break;
      if (nameLength > 0) name = bytes.substr(at + 2, nameLength);
      at += 2 + nameLength;
      const std::size_t valueLength = u16(at);
      if (at + 2 + valueLength > bytes.size()) break;
      values.emplace(name, bytes.substr(at + 2, valueLength));
      at += 2 + valueLength;
    }
    return values;
  }

  static inline fs::path folder;
  static inline bool started = false, failed = false;
  static inline std::string cannotRun, startFailure;
  std::set<fs::path> before;
};

TEST_F(CupsPrinterTest, APageGoesThroughTheChosenQueueAndComesOutWithItsText) {
  QtHost host;  // the desktop's printers: those of the scheduler CUPS_SERVER names
  Printer& printer = host.printer();
  const std::vector<std::string> names = printer.PrinterNames();
  ASSERT_NE(std::find(names.begin(), names.end(), kChosen), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), kPdfPrinterName), names.end())
      << "the built-in PDF printer stands in only when CUPS has no printer";
  EXPECT_EQ(printer.DeviceName(), kDefault) << "KVT starts on the CUPS default printer";
  ASSERT_TRUE(printer.SelectPrinter(kChosen));
  EXPECT_EQ(printer.DeviceName(), kChosen);
  EXPECT_GT(printer.ScaleWidth(), 10000);  // the queue's own paper, less its margins

  printer.Font = FontSpec{"Arial", 12};
  printer.CurrentX = 1440;
  printer.CurrentY = 1440;
  printer.Print("Detention slip: SMITH, Anna");
  printer.CurrentX = 1440;
  printer.Print("Serve on Monday in room 104");
  printer.EndDoc();

  const std::vector<fs::path> pdfs = NewPdfs(kChosen);
  ASSERT_EQ(pdfs.size(), 1u) << "one job, one PDF, from the chosen queue only";
  const std::string text = PdfToText(pdfs.front(), {"-layout"});
  EXPECT_NE(text.find("Detention slip: SMITH, Anna"), std::string::npos) << text;
  EXPECT_NE(text.find("Serve on Monday in room 104"), std::string::npos) << text;
}

// Text at the printable area's corners lands a quarter inch in from the
// sheet's edges, on the A4 queue (its driver claims the whole sheet) and on
// a Letter one; the area KVT lays out in is the sheet less those margins.
TEST_F(CupsPrinterTest, TextStaysInsideThePrintableAreaOnA4AndLetter) {
  QtHost host;
  struct Paper {
    const char* queue;
    double width, height;  // points
    const char* kept;      // under the test output, to look at
  };
  for (const Paper& paper : {Paper{kChosen, 595, 842, "cups-a4.pdf"}, Paper{kLetter, 612, 792, "cups-letter.pdf"}}) {
    SCOPED_TRACE(paper.queue);
    before = Pdfs();
    Printer& printer = host.printer();
    ASSERT_TRUE(printer.SelectPrinter(paper.queue));
    EXPECT_NEAR(printer.ScaleWidth(), (paper.width - 2 * kLeastMarginPoints) * 20, 40);
    EXPECT_NEAR(printer.ScaleHeight(), (paper.height - 2 * kLeastMarginPoints) * 20, 40);
    printer.Font = FontSpec{"Arial", 10};
    printer.CurrentX = 0;
    printer.CurrentY = 0;
    printer.Print("Leftmost");
    printer.CurrentX = printer.ScaleWidth() - printer.TextWidth("Rightmost");
    printer.Print("Rightmost");
    printer.EndDoc();
    const std::vector<fs::path> pdfs = NewPdfs(paper.queue);
    ASSERT_EQ(pdfs.size(), 1u);
    fs::copy_file(pdfs.front(), OutputFolder() / paper.kept, fs::copy_options::overwrite_existing);
    const PdfBoxes boxes = ReadPdfBoxes(pdfs.front());
    ASSERT_EQ(boxes.pages.size(), 1u);
    EXPECT_NEAR(boxes.pages[0].width, paper.width, 1);
    EXPECT_NEAR(boxes.pages[0].height, paper.height, 1);
    const PdfWord* left = FindWord(boxes, 0, "Leftmost");
    const PdfWord* right = FindWord(boxes, 0, "Rightmost");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_GE(left->xMin, kLeastMarginPoints - 0.5);
    EXPECT_LT(left->xMin, kLeastMarginPoints + 2) << "the margin is the printer's, no wider";
    EXPECT_GE(left->yMin, kLeastMarginPoints - 1.5);
    EXPECT_LE(right->xMax, paper.width - kLeastMarginPoints + 1);
  }
}

// The scheduler's record of each job names the printout: a named job, one
// inside another (each document under its own job's name), a student
// report through the program's own path, and "KVT" for a document printed
// outside any job.
TEST_F(CupsPrinterTest, EachJobIsNamedAfterItsPrintout) {
  QtHost host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-cups-titles");
  std::unique_ptr<ProgramState> state = StartSampleSchool(host, root);
  ProgramState& s = *state;
  Printer& printer = host.printer();
  ASSERT_TRUE(printer.SelectPrinter(kChosen));
  const std::size_t earlier = JobNames(kChosen).size();
  const auto page = [&](const std::string& text) {
    printer.Print(text);
    printer.EndDoc();
  };
  page("outside any job");
  EXPECT_TRUE(PrintJob(s, PrintTitle{"Task Manager"}, [&] {
    printer.Print("the run's own page");  // opened before the inner job: the run's
    EXPECT_TRUE(PrintJob(s, PrintTitle{"Slips"}, [&] { printer.Print("a slip"); }));
    printer.EndDoc();
    PrintJob(s, PrintTitle{"Slips"}, [&] { page("a slip"); });
    page("the run's list");
  }));
  ReadCurrentRecord(s, 1);
  s.printing.ReportWindowDays = 365;
  s.ports.printing.printDayReport(s, ShownStudent(s), "Full Report");
  EXPECT_EQ(printer.DeviceName(), kChosen) << "the report goes to the printer the user chose";
  NewPdfs(kChosen);

  const std::vector<std::string> names = JobNames(kChosen);
  ASSERT_GE(names.size(), earlier);
  EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(earlier), names.end()),
            (std::vector<std::string>{"KVT", "Task Manager", "Slips", "Task Manager", "Student Report - Full Report"}));
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
