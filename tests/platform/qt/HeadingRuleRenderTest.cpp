// The rules under a printout's column headings, looked at on the printed
// page: the student report printed to the built-in PDF printer, its first
// page turned into a picture, the rules found in it and the headings' boxes
// read from the PDF. A rule that runs through the headings' letters (the
// real font is deeper than the layout's own spacing) shows here and in the
// picture left under the test output.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "PrintedPdf.h"
#include "core/records/StudentFile.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRuleDpi = 100;

// The sample student with the most entries: the report has rows under its headings.
std::uint32_t BusiestSampleStudent(ProgramState& s) {
  std::uint32_t busiest = 0;
  std::size_t most = 0;
  for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
    ReadCurrentRecord(s, n);
    const std::size_t entries = s.core.CurrentRecord.History().find_last_not_of(' ') + 1;
    if (entries > most) {
      most = entries;
      busiest = n;
    }
  }
  return busiest;
}

TEST(HeadingRuleRender, TheStudentReportsRulesClearTheColumnHeadings) {
  TestHost t{"heading-rule"};
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-rule");
  std::unique_ptr<ProgramState> state = StartSampleSchool(*t.host, root, [](ProgramState& s) {
    s.core.kvt.PrintDemerits = "yes";
  });
  ProgramState& s = *state;
  const std::uint32_t student = BusiestSampleStudent(s);
  ASSERT_GT(student, 0u);
  ReadCurrentRecord(s, student);
  s.printing.ReportWindowDays = 365;
  t.toldFiles.clear();
  s.ports.printing.printDayReport(s, ShownStudent(s), "Full Report");
  ASSERT_EQ(t.toldFiles.size(), 1u);
  const fs::path pdf = OutputFolder() / "student-report-rules.pdf";
  fs::copy_file(t.toldFiles.front(), pdf, fs::copy_options::overwrite_existing);

  const PdfBoxes boxes = ReadPdfBoxes(pdf);
  double headTop = 1e9, headBottom = 0;
  for (const char* heading : {"date", "staff", "type", "cons", "description"}) {
    const PdfWord* w = FindWord(boxes, 0, heading);
    ASSERT_NE(w, nullptr) << heading;
    headTop = std::min(headTop, w->yMin);
    headBottom = std::max(headBottom, w->yMax);
  }
  double firstRowTop = 1e9;
  for (const PdfWord& w : boxes.words)
    if (w.page == 0 && w.yMin > headBottom) firstRowTop = std::min(firstRowTop, w.yMin);
  ASSERT_LT(firstRowTop, 1e9) << "a row under the headings";

  const fs::path stem = OutputFolder() / "student-report-rules";
  ASSERT_TRUE(RenderPdfPage(pdf, 1, kRuleDpi, stem)) << "pdftoppm failed";
  const std::vector<PdfRule> rules = HorizontalRules(stem.string() + ".pgm", kRuleDpi, 400);
  const PdfRule* over = nullptr;
  const PdfRule* under = nullptr;
  for (const PdfRule& r : rules) {
    SCOPED_TRACE(::testing::Message() << "rule " << r.top << "-" << r.bottom << " pt, headings " << headTop << "-"
                                    << headBottom << " pt");
    EXPECT_FALSE(r.top < headBottom && r.bottom > headTop) << "a rule through the headings' letters";
    if (r.bottom <= headTop) over = &r;
    if (r.top >= headBottom && !under) under = &r;
  }
  ASSERT_NE(over, nullptr) << "the rule over the headings";
  ASSERT_NE(under, nullptr) << "the rule under the headings";
  EXPECT_LT(headTop - over->bottom, 6) << "the rule over the headings stays close to them";
  EXPECT_LT(under->top - headBottom, 6) << "the rule under the headings stays close to them";
  EXPECT_LE(under->bottom, firstRowTop + 0.5) << "the first row starts under the rule";
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
