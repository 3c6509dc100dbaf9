// A real printer: a CUPS scheduler of the test's own (tools/private-cups,
// reached through CUPS_SERVER) with a queue that files every job as a PDF.
// KVT prints a page through the Qt printer backend to that queue, chosen
// by the user over the scheduler's default, and the PDF read back holds the
// page's text. Skipped only where cupsd cannot run at all.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/print/Printer.h"
#include "platform/shell/Spawn.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChosen = "KVT-Test-PDF";
constexpr const char* kDefault = "KVT-Front-Office";
const fs::path kScript = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "tools" / "private-cups";
const fs::path kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under the system's temporary folder: a socket's path must stay short.
    folder = kvt::test::MakeTempFolder("kvt-cups");
    const auto rc = Script("start", std::chrono::minutes(2));
    if (rc == 3) GTEST_SKIP() << ReadAll(folder / "cannot-run");
    ASSERT_EQ(rc, 0) << "tools/private-cups start failed; its log: " << (folder / "log").string();
    started = true;
    setenv("CUPS_SERVER", (folder / "cups.sock").c_str(), 1);
    // A second queue, the scheduler's default, that holds every job it gets:
    // a printout lands in the PDF folder only through the chosen queue.
    ASSERT_EQ(Run("lpadmin", {"-p", kDefault, "-v", "cups-pdf:/", "-P", kPdfDriver.string()}), 0);
    ASSERT_EQ(Run("cupsaccept", {kDefault}), 0);
    ASSERT_EQ(Run("lpadmin", {"-d", kDefault}), 0);
  }
  void TearDown() override {
    if (started) Script("stop", std::chrono::seconds(30));
    unsetenv("CUPS_SERVER");
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(folder, ec);
  }

  std::optional<int> Script(const std::string& action, std::chrono::milliseconds wait) const {
    return spawn::RunDetachedWithin(kScript.string(), {"private-cups", action, folder.string(), kChosen}, wait);
  }
  static std::optional<int> Run(const std::string& tool, std::vector<std::string> args) {
    const std::string file = spawn::FindProgram(tool, "");
    if (file.empty()) return -1;
    args.insert(args.begin(), tool);
    return spawn::RunDetachedWithin(file, args, std::chrono::seconds(60));
  }
  std::vector<fs::path> Pdfs() const {
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(folder / "out"))
      if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    return pdfs;
  }

  fs::path folder;
  bool started = false;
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

  ASSERT_EQ(Script("wait", std::chrono::minutes(3)), 0) << "the job never left the queue";
  const std::vector<fs::path> pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u) << "one job, one PDF, from the chosen queue only";
  const std::string text = PdfToText(pdfs.front(), {"-layout"});
  EXPECT_NE(text.find("Detention slip: SMITH, Anna"), std::string::npos) << text;
  EXPECT_NE(text.find("Serve on Monday in room 104"), std::string::npos) << text;
}

}  // namespace
}  // namespace kvt::qt::testing
