// The print run's reports about students: the automatic 30-day reports of
// the attendance file by ticked stage, the third-tardy block and the head
// of the call-home list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "printing/reports/AutoReports.h"
#include "printing/reports/ReportEntries.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Prints reports from an attendance file written by the test and reads the names back from the
// drawn pages. The constructor stores four students as records 1 to 4, which file lines reach
// through their last digits, 1x1002 meaning record 2. AutoReports picks the lines whose stage is
// ticked, prints a document for a student and deletes the file, so a test has to write it again
// before a further run. ThirdTardy and PrintCallHomeHeader draw on the open page and leave ending
// the document to the caller.
class AutoReportsTest : public PrintingTest {
 protected:
  AutoReportsTest() {
    s().core.site.InfractionNames = {"", "Late to class", "Fighting"};
    const char* names[] = {"Adams Ann", "Baker Bob", "Clark Cy", "Dunn Di"};
    for (std::uint32_t n = 1; n <= 4; ++n)
      Put(n, RecordBuilder().Name(names[n - 1]).StudentID("S000" + std::to_string(n)).History({Inf('A', 1)}).Build());
  }

  headless::HeadlessHost& host = t.host();

  // The name on the first page of each document printed.
  std::vector<std::string> ReportedNames() {
    std::vector<std::string> out;
    for (const PrintedDocument& d : host.PrintedDocuments()) {
      const std::string grid = RenderTextGrid(d.pages.at(0).drawing);
      EXPECT_NE(grid.find("30 day Automatic Report for Principal"), std::string::npos) << grid;
      // Records store the surname first and the report prints it last, so Adams Ann is sought as
      // Ann Adams. The names are collected in printing order.
      for (const char* name : {"Ann Adams", "Bob Baker", "Cy Clark", "Di Dunn"})
        if (grid.find(name) != std::string::npos) out.emplace_back(name);
    }
    return out;
  }

  AutoReportChoices Ticked(std::initializer_list<std::size_t> stages) {
    AutoReportChoices c;
    for (const std::size_t n : stages) c.stages[n] = true;
    c.slipsTicked = true;
    c.attendanceTicked = true;
    return c;
  }
};

TEST_F(AutoReportsTest, TickedStagesSelectTheStudentsOfTheAttendanceFile) {
  // Stages 1 and 3 are ticked: record 1 prints, 999 holds no student and goes to the log, then 4
  // and 3 print in the file's order. The stage 2, A and z lines match no tick.
  WriteLines(s().fs, kAttendanceFile,
             {"1x1001", "1x1999", "2x1002", "3x1004", "3x1003$", "Ax1001$", "zx1002"});
  ShowOnScreen();
  const std::string notice = AutoReports(s(), Ticked({1, 3}));
  EXPECT_EQ(ReportedNames(), (std::vector<std::string>{"Ann Adams", "Di Dunn", "Cy Clark"}));
  EXPECT_EQ(notice, " 3 reports printed.");
  EXPECT_FALSE(t.Exists(kAttendanceFile)) << "the file is used up";
  EXPECT_EQ(s().printing.ReportWindowDays, kAutoReportDays);
  EXPECT_EQ(s().core.LastSearchedName, "Cy Clark");
  ExpectScreenStudentKept();
  const std::vector<std::string> log = t.LinesIfAny(MasterLogPath(s()));
  ASSERT_EQ(log.size(), 1u) << "the line naming record 999, which holds no student";
  EXPECT_NE(log[0].find("record 999"), std::string::npos) << log[0];
}

TEST_F(AutoReportsTest, TheNoticeCountsTheReports) {
  struct Case {
    std::vector<std::string> lines;
    const char* notice;
  };
  // A student named twice is reported twice, so the last case counts 5 from four students. One
  // report is spelled out, while larger counts carry a leading blank.
  const Case cases[] = {
      {{}, "No Auto Reports Today."},
      {{"2x1001", "Ax1002$"}, "No Auto Reports Today."},
      {{"1x1002"}, "One report printed."},
      {{"1x1001", "1x1002", "1x1003", "1x1004", "1x1001"}, " 5 reports printed."},
  };
  for (const Case& c : cases) {
    WriteLines(s().fs, kAttendanceFile, c.lines);
    EXPECT_EQ(AutoReports(s(), Ticked({1})), c.notice);
    EXPECT_FALSE(t.Exists(kAttendanceFile));
  }
}

TEST_F(AutoReportsTest, WithoutABuilderAnOldAttendanceFileIsNotTrusted) {
  WriteLines(s().fs, kAttendanceFile, {"1x1001"});
  AutoReportChoices c = Ticked({1});
  c.attendanceTicked = false;
  EXPECT_EQ(AutoReports(s(), c), "No Auto Reports Today.");
  EXPECT_TRUE(host.PrintedDocuments().empty());
  EXPECT_FALSE(t.Exists(kAttendanceFile));
  // The first run deleted the old file without reading it; now the callback writes a fresh one
  // first, and its line for record 2 is the one reported.
  c.buildAttendanceFile = [](ProgramState& st) { WriteLines(st.fs, kAttendanceFile, {"1x1002"}); };
  EXPECT_EQ(AutoReports(s(), c), "One report printed.");
  EXPECT_EQ(ReportedNames(), std::vector<std::string>{"Bob Baker"});
}

TEST_F(AutoReportsTest, TheThirdTardyBlockListsTardiesAcrossTheExtensionChain) {
  // A code and its name share an index: 1 is the fourth code, index 3, which gives Tardy 1.
  s().core.site.InfractionCodes = "0AB123";
  s().core.site.InfractionNames = {"", "Late to class", "Fighting", "Tardy 1", "Tardy 2", "Tardy 3"};
  const std::string slots = Inf('3', 20) + Inf('A', 21);
  s().core.extendFile.Write(2, ExtensionRecord::Make(slots, "Adams Ann").Bytes());
  // Record 1 is the file's header, so the first extension is record 2, the number the history's
  // link names. Following it adds the 3 entry after 1 and 2, while the B and A entries are not
  // tardies and are left out.
  s().core.extendFile.Write(1, ExtensionHeaderBytes(2));
  struct Case {
    const char* what;
    std::vector<std::string> history;
    std::vector<std::string> tardies;
  };
  std::vector<std::string> full;
  // Entries 1, 3 and so on to 21 are tardies, 11 in all, in a history with 22 entries and no link
  // to follow.
  for (int k = 0; k < 22; ++k) full.push_back(Inf(k % 2 ? '1' : 'B', k));
  std::vector<std::string> everyOther;
  for (int k = 1; k < 22; k += 2) everyOther.push_back("Tardy 1");
  const Case cases[] = {
      {"the record, then its extension", {Inf('1', 0), Inf('B', 1), Inf('2', 2), std::string(HistoryEntry::Link(2).Text())},
       {"Tardy 1", "Tardy 2", "Tardy 3"}},
      {"no tardies", {Inf('A', 0), Minor('A', 1)}, {}},
      {"22 entries and no link", full, everyOther},
  };
  for (const Case& c : cases) {
    const std::size_t before = host.PrintedDocuments().size();
    ThirdTardy(s(), RecordBuilder().Name("Adams Ann").History(c.history).Build());
    s().host->printer().EndDoc();
    ASSERT_EQ(host.PrintedDocuments().size(), before + 1) << c.what;
    const SurfacePage& page = host.PrintedDocuments().back().pages.at(0).drawing;
    std::vector<std::string> tardies;
    bool boldName = false;
    for (const TextRun& run : page.texts) {
      if (run.x == 3300) tardies.push_back(run.text);
      if (run.x == 1000 && run.text == "Ann Adams") boldName = run.font.bold;
    }
    EXPECT_EQ(tardies, c.tardies) << c.what;
    EXPECT_TRUE(boldName) << c.what;
    ASSERT_EQ(page.lines.size(), 1u) << c.what << ": the rule";
    EXPECT_EQ(page.lines[0].x2, s().core.kvt.PageWidth);
  }
}

TEST_F(AutoReportsTest, TheCallHomeHeaderHeadsAPage) {
  PrintCallHomeHeader(s());
  s().host->printer().EndDoc();
  const std::string grid = RenderTextGrid(host.PrintedDocuments().at(0).pages.at(0).drawing);
  for (const std::string& text : {std::string("KVT Call Home List"), "printed on " + s().core.dt, std::string(80, '_')})
    EXPECT_NE(grid.find(text), std::string::npos) << text << "\n" << grid;
  EXPECT_LT(grid.find("KVT Call Home List"), grid.find("printed on"));
}

}  // namespace
}  // namespace kvt::test
