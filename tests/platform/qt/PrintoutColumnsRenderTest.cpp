// Printouts whose columns stay apart on the page, read back from the PDF
// of the built-in printer by the boxes of their words (pdftotext -bbox):
// the member list with every column chosen (member-list-columns.pdf) and
// the custom data report of a student with a long name
// (custom-report-long-name.pdf), which is also titled after itself.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "PrintedPdf.h"
#include "analysis/custom/CustomOutput.h"
#include "analysis/custom/CustomRows.h"
#include "groups/export/ListPrint.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class PrintoutColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-columns");
    state = StartSampleSchool(*t.host, root);
  }
  void TearDown() override { EndStateAndFolder(state, root); }
  // The one document printed, kept under the test output as `name`.
  fs::path Printed(const char* name) {
    EXPECT_EQ(t.toldFiles.size(), 1u) << "one document";
    if (t.toldFiles.empty()) return {};
    const fs::path pdf = OutputFolder() / name;
    fs::copy_file(t.toldFiles.front(), pdf, fs::copy_options::overwrite_existing);
    t.toldFiles.clear();
    return pdf;
  }
  // Every word of the first page that stands on the line of `word`, left to right.
  static std::vector<PdfWord> LineOf(const PdfBoxes& boxes, const PdfWord& word) {
    std::vector<PdfWord> line;
    for (const PdfWord& w : boxes.words)
      if (w.page == 0 && w.yMin < word.yMax && w.yMax > word.yMin) line.push_back(w);
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return line;
  }

  TestHost t{"printout-columns"};
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST_F(PrintoutColumns, TheMemberListsHeadingsEachEndBeforeTheNextColumn) {
  ListToExport list;
  list.caption = "Members of 10th";
  list.chosen.fill(true);
  MemberRow row;
  row.fill("x");
  row[1] = "Salpelson, Noel";
  list.rows = {row};
  ASSERT_TRUE(PrintMemberList(*state, list, "Group rating: 1"));
  const PdfBoxes boxes = ReadPdfBoxes(Printed("member-list-columns.pdf"));
  const PdfWord* stu = FindWord(boxes, 0, "Stu.");
  ASSERT_NE(stu, nullptr) << "the ID heading";
  const std::vector<PdfWord> headings = LineOf(boxes, *stu);
  ASSERT_GE(headings.size(), 10u);
  // A heading run into the next one ("Home Phone NuStu. ID") leaves its
  // words touching or overlapping; words of one heading keep a blank apart.
  for (std::size_t k = 0; k + 1 < headings.size(); ++k)
    EXPECT_GE(headings[k + 1].xMin - headings[k].xMax, 1.0) << headings[k].text << " | " << headings[k + 1].text;
  EXPECT_EQ(FindWord(boxes, 0, "Number"), nullptr) << "the phone heading is cut to its column";
}

TEST_F(PrintoutColumns, TheCustomReportCutsALongNameToItsColumnAndIsTitledAfterItself) {
  CustomRows rows(1);
  rows[0].cells[kCustomName] = "Wolfeschlegelsteinhausenbergerdorff, Hubert Blaine";
  rows[0].cells[kCustomDay] = "M";
  rows[0].cells[kCustomDate] = "9/13";
  rows[0].cells[kCustomStaff] = "t100";
  rows[0].cells[kCustomItem] = "A Talking in class";
  NumberRows(rows);
  ASSERT_TRUE(PrintCustomReport(*state, rows));
  const fs::path pdf = Printed("custom-report-long-name.pdf");
  const PdfBoxes boxes = ReadPdfBoxes(pdf);
  const PdfWord* staff = FindWord(boxes, 0, "t100");
  ASSERT_NE(staff, nullptr);
  const PdfWord* m = FindWord(boxes, 0, "M");
  ASSERT_NE(m, nullptr) << "the day column";
  for (const PdfWord& w : LineOf(boxes, *staff))
    if (w.xMin < m->xMin) {
      EXPECT_LE(w.xMax, m->xMin) << "\"" << w.text << "\" runs over the day column";
    }
  bool cut = false;
  for (const PdfWord& w : LineOf(boxes, *staff)) cut = cut || w.text.ends_with("...");
  EXPECT_TRUE(cut) << "the name ends in \"...\"";
  const std::string meta = PdfToText(pdf, {"-htmlmeta"});
  std::smatch title;
  ASSERT_TRUE(std::regex_search(meta, title, std::regex("<title>([^<]*)</title>")));
  EXPECT_EQ(title[1].str(), "Custom Data Report");
}

}  // namespace
}  // namespace kvt::qt::testing
