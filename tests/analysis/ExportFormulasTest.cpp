// The analysis exports under each installation: every cell a spreadsheet
// would run is written guarded unless KVTinstall.ini says CsvFormulaSafe=0,
// and a number is left a number.

#include <gtest/gtest.h>

#include "analysis/RankReport.h"
#include "analysis/consequences/StudentConsequences.h"
#include "analysis/custom/CrossTab.h"
#include "analysis/custom/CustomOutput.h"
#include "analysis/ethnic/EthnicPrint.h"
#include "core/calendar/DayCode.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/support/FormulaCells.h"

namespace kvt::test {
namespace {

// Every formula setting is crossed with every sample cell, and each pair goes through five
// outputs: rank list, custom rows, cross table, ethnic table and student consequences. Four of
// them write a file that is read back through Written; the consequence lines are parsed in memory.
// The setting and the label in "at" must be in place before each export, because Written relies on
// both.
class ExportFormulasTest : public AnalysisTest {
 protected:
  // Read by the program's reader, kept for Python's; no cell runs where the installation guards.
  std::vector<std::vector<std::string>> Written(const std::string& path) {
    // The same file names are written again for each pair, so the label joins the path to tell the
    // kept copies apart.
    auto records = twice.Read(t.Read(path), path + " " + at);
    // Skipped where the installation turns guarding off, since cells are then meant to be written
    // as typed.
    if (s().install.csvFormulaSafe) ExpectNoCellRuns(records, at);
    return records;
  }
  CsvReadTwice twice{t.root() / "python-read"};
  // Names the cell and the setting under test; without it a failure in the double loop could not
  // be traced to its pair.
  std::string at;
};

// A table of a single code whose totals are its own counts, so its share is the whole: 4 of 4
// gives the "100.00%" expected below.
EthnicTableView OneCode(const std::string& code) {
  EthnicCount count;
  count.codes = {code};
  count.counts = {{{4}, {1}, {1}, {1}, {1}}};
  for (std::size_t b = 0; b < kEthnicBlocks; ++b) count.totals[b] = count.counts[b][0];
  return ViewEthnicTable(count, EthnicView::LevelByCode);
}

TEST_F(ExportFormulasTest, EveryExportGuardsACellUnlessTheInstallationSaysNot) {
  const RankReportTexts texts = RankReportTextsOf(false, "09-01-21", "09-15-21");
  for (const FormulaSetting& setting : kFormulaSettings) {
    s().install.csvFormulaSafe = CsvFormulaSafeOf(setting);
    for (const FormulaCell& cell : FormulaCells()) {
      const std::string& want = WrittenCell(cell, setting);
      at = std::string(cell.what) + " with \"" + setting.ini + "\"";

      // The line has the form of a rank list entry, a padded count followed by "last, first". The
      // export splits it, so 12 loses its padding and the two names land in separate cells.
      ASSERT_TRUE(ExportRankList(s(), "rank.csv", texts, {"  12 " + cell.typed + ", John"})) << at;
      const auto rank = Written("rank.csv");
      ASSERT_EQ(rank.size(), 4u) << at;
      // The heading itself starts with "=", so it needs the guard as much as a typed name does.
      EXPECT_EQ(rank[0][3], setting.guarded ? "'=== Total Demerits ===" : "=== Total Demerits ===") << at;
      EXPECT_EQ(rank[3], (std::vector<std::string>{" 1", "12", want, "John"})) << at;

      CustomRow row;
      row.studentId = cell.typed;
      row.cells[kCustomName] = cell.typed;
      row.cells[kCustomLocation] = cell.typed;
      ASSERT_TRUE(ExportCustomRows(s(), "custom.csv", {row})) << at;
      const auto custom = Written("custom.csv");
      ASSERT_EQ(custom.size(), 1u) << at;
      EXPECT_EQ(custom[0][0], want) << at;
      EXPECT_EQ(custom[0][kCustomName], want) << at;
      EXPECT_EQ(custom[0][kCustomLocation], want) << at;

      CrossTable table;
      table.rowValues = {cell.typed};
      table.columnHeadings = {cell.typed};
      // A negative count begins with "-", as a formula may. It must come out as plain -3 under
      // both kinds of setting, while the typed row and column headings around it follow the
      // setting.
      table.counts = {{-3}};
      ASSERT_TRUE(ExportCrossTable(s(), "cross.csv", table)) << at;
      EXPECT_EQ(Written("cross.csv"), (std::vector<std::vector<std::string>>{{"", want}, {want, "-3"}})) << at;

      ASSERT_EQ(ExportEthnicTable(s(), OneCode(cell.typed)), "") << at;
      const auto ethnic = Written(kEthnicCsvFile);
      ASSERT_EQ(ethnic.size(), 2u) << at;
      EXPECT_EQ(ethnic[1][0], want) << at;
      // The share is a number and stays unguarded too.
      EXPECT_EQ(ethnic[1][1], "100.00%") << at;

      // The typed text is the front part of the name, and the first field of the student's line
      // must hold it without " Bo".
      School({{.name = cell.typed + " Bo"}});
      const std::vector<std::string> cons =
          StuConsCsvLines(s(), {"1", StuConsKinds::Both, "7", {DayCodeOf(1), DayCodeOf(200)}}, {cell.typed});
      ASSERT_EQ(cons.size(), 2u) << at;
      // The typed text also serves as a heading here, after three other fields. With at(), a line
      // that is too short fails by exception instead of being read past its end.
      EXPECT_EQ(ReadCsvLine(cons[0], ',').fields.at(3), want) << at;
      EXPECT_EQ(ReadCsvLine(cons[1], ',').fields.at(0), want) << at;
    }
  }
  // Python reads the kept files in one go after the loops. Without it the test is marked as
  // skipped, but the checks above have already been made by then.
  if (!twice.ReadAlikeByPython()) GTEST_SKIP() << "no python3: the files were read by the program's reader only";
}

}  // namespace
}  // namespace kvt::test
