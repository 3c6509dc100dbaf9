// A student report of the sample school printed to the built-in PDF
// printer and read back with pdftotext: what a parent is handed. The PDF
// stays under the test's printouts for a person to look at.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Searches the sample school for the first student with a D entry, prints that student's full
// report and looks for expected phrases in the text of the PDF. The search leaves its match as the
// current record, and the name expected on paper is taken from there. The host's toldFiles list
// tells the test which document came out.
TEST(StudentReportRender, AFullReportReachesThePdfPrinterAndReadsBack) {
  TestHost t{"student-report"};
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-report");
  std::unique_ptr<ProgramState> state = StartSampleSchool(*t.host, root, [](ProgramState& s) {
    s.core.kvt.PrintDemerits = "yes";
    s.core.kvt.SignatureMode = 1;
  });
  ProgramState& s = *state;
  std::uint32_t found = 0;
  // Records count from 1, so 0 can mean none found. Testing found before the next read keeps the
  // matching record current.
  for (std::uint32_t n = 1; n <= s.core.StudentCount && found == 0; ++n) {
    ReadCurrentRecord(s, n);
    const std::string h = s.core.CurrentRecord.History();
    // The history is walked in slots of eight characters, testing the first of each. With 20
    // characters it tests 0 and 8; the four left over are no whole slot.
    for (std::size_t at = 0; at + 8 <= h.size() && found == 0; at += 8)
      if (h[at] == 'D') found = n;
  }
  ASSERT_GT(found, 0u) << "a sample student with an infraction";
  const std::string name = SwappedNameOrder(s.core.CurrentRecord.Name());
  s.printing.ReportWindowDays = 365;
  // Emptied so that the count below covers this print alone.
  t.toldFiles.clear();
  s.ports.printing.printDayReport(s, ShownStudent(s), "Full Report");
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  const fs::path pdf = t.toldFiles.front();
  fs::copy_file(pdf, OutputFolder() / "student-report.pdf", fs::copy_options::overwrite_existing);
  const std::string text = PdfToText(pdf, {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  for (const std::string& part : {name, std::string("roll room"), std::string("Full Report (data collected since"),
                                  std::string("description"), std::string("Infraction"), std::string("end of report"),
                                  std::string("Return with Parent's Signature?"), std::string("date: ____")})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
