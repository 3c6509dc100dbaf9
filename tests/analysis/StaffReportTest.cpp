// The staff member report on paper: each kind's line, the tallies that
// count printed and unprinted entries, the date window, page breaks inside
// a student, the tally sheets, the cross reference by record number, and a
// job stopped from the progress window or by the printer.

#include <gtest/gtest.h>

#include "analysis/staff/StaffReport.h"
#include "platform/fs/FileError.h"
#include "platform/print/PageDump.h"
#include "state/ProgramState.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// The progress window as a run sees it: it can ask to stop at a given
// record, or fail as a printer fails.
struct FakeProgress : PrintProgressHandle {
  // Records are numbered from 1, so -1 switches a stop off. With cancelFrom = 64 the window asks
  // to stop once record 64 is reported; with failAt = 2 the second student brings the printer
  // error.
  int last = 0, cancelFrom = -1, failAt = -1;
  void Advance(int record) override {
    // Stored before the throw, so last also names the record that failed.
    last = record;
    if (record == failAt) throw FileError(ErrPrinter, "Printer error");
  }
  // With >= instead of == a job that asks only some records later still gets a yes. The test for
  // cancelFrom >= 0 is needed because last >= -1 would hold from the start and cancel every run.
  bool CancelAsked() const override { return cancelFrom >= 0 && last >= cancelFrom; }
};

// Gives each test a small staff table, names for each kind of entry and a print port that hands
// out the one FakeProgress. A test fills the student file, runs PrintStaffReports on a Job and
// looks for texts in the dumped pages.
class StaffReportTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // Entries carry the two-letter key, jobs and pages the code: an entry by "ab" is reported
    // under "smi".
    s().core.StaffTable = {{"ab", "smi"}, {"cd", "jon"}, {"zz", "zzzz"}};
    SiteTables& site = s().core.site;
    // Codes reach these names by position: the tests expect 'A' to read Alpha and 'B' Bravo. A
    // name moved or inserted here changes both the printed words and the tally slots expected
    // below.
    site.InfractionNames = {"Absent", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    site.MinorNames = {"Talking", "Late"};
    // The codes and the lines pair by position, and the letter that opens a line is not printed:
    // code 'b' gives "Tardy to office".
    site.DirectCodes = "ab";
    site.DirectInfractionLines = {"a Fighting", "b Tardy to office"};
    site.ConsequenceTable[1][0] = "Lunch detention";
    // Contact codes count from 1 and this table from 0, so an entry with code '2' finds "Phone
    // call" in slot 1.
    s().core.kvt.ContactKinds[1] = "Phone call";
    // Each call returns the same object, so last, cancelFrom and failAt carry over from one member
    // of a job to the next. The texts kept in opened, such as "smi/3", show how many windows were
    // opened and for how many records.
    s().ports.printing.openPrintProgress = [this](ProgramState&, const std::string& code, int records) {
      opened.push_back(code + "/" + std::to_string(records));
      return progress;
    };
  }
  // Members come in the order of StaffMembersOf, not in the order of codes, and a code that no
  // member has adds nothing to the job.
  StaffReportJob Job(StaffIncludes in, std::vector<std::string> codes = {"smi"}) {
    StaffReportJob job;
    for (const StaffMember& m : StaffMembersOf(s()))
      for (const std::string& c : codes)
        if (m.code == c) job.members.push_back(m);
    job.includes = in;
    // The window runs from 14 days ago to the fixture's today, 09-01 to 09-15. The rangeLine below
    // is a text of its own, so a change to these two days needs the same change there.
    job.fromCode = Ago(14);
    job.toCode = Ago(0);
    job.rangeLine = "From 09-01-21 to 09-15-21";
    return job;
  }
  // A reference to the host's own list: documents pile up over several jobs in one test until the
  // printer is told to clear them.
  const std::vector<PrintedDocument>& Docs() { return t.host().PrintedDocuments(); }
  // at() throws for a document or page that was not printed, so a wrong index fails the test
  // instead of reading past the end.
  std::string Page(std::size_t doc, std::size_t page) { return DumpPage(Docs().at(doc).pages.at(page).drawing); }
  // The search goes on one character after the start of a match, not after its end, so two matches
  // that share a bar, as in "|Alpha|Alpha|", count as 2.
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  // Shared with the port, so a test can set a stop before the job and still read last after the
  // job has let go of its copy.
  std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
  std::vector<std::string> opened;
  // The flags stand for infractions, administrative assignments, contacts and tally sheets, in
  // that order. Every kind of entry is printed, but no tally sheet.
  static constexpr StaffIncludes kEverything{true, true, true, false};
};

// A D entry is called Detention under the request "x" and Infraction under "xi". M and m entries
// show blanks for date and word, five and nine spaces, as wide as "09-15" and "Detention", so the
// description keeps its column.
TEST_F(StaffReportTest, EachKindPrintsItsDateWordAndDescription) {
  const struct {
    std::string entry, special, date, word, description;
  } cases[] = {
      {Entry('D', "ab", 'B', '1', 0), "x", "09-15", "Detention", "Bravo"},
      {Entry('D', "ab", 'B', '1', 0), "xi", "09-15", "Infraction", "Bravo"},
      {Entry('M', "ab", 'C', ' ', 0), "x", "     ", "         ", "Charlie"},
      {Entry('T', "ab", 'L', '.', 0), "x", "09-15", "Minor", "Late"},
      {Entry('m', "ab", 'T', ' ', 0), "x", "     ", "         ", "Talking"},
      {Entry('A', "ab", 'b', '1', 0, '3'), "x", "09-15", "Adm. Assign.", "Lunch detention/Tardy to office/QX3"},
      {Entry('C', "ab", '2', '.', 0), "x", "09-15", "Contact", "Phone call"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The state outlives a pass of the loop, so each case has to set its own request.
    s().core.kvt.SpecialRequest = c.special;
    const StaffEntryLine line = StaffEntryLineOf(s(), HistoryEntry(c.entry));
    EXPECT_EQ(line.date, c.date);
    EXPECT_EQ(line.kindWord, c.word);
    EXPECT_EQ(line.description, c.description);
  }
}

// Slot 0 is the total, and the code at position n of its list, counted from 0, has slot n + 1. So
// 'B', third after "0" and 'A', goes to d[3], 'L' to t[2] and 'a' to a[1]. M adds to the same
// tallies as D, and m to those of T.
TEST_F(StaffReportTest, TalliesCountTAndDAlwaysAndTheOtherKindsOnlyWhenPrinted) {
  const struct {
    std::string entry;
    bool included;
    long d0, d3, t0, t2, a0, a1;
  } cases[] = {
      {Entry('D', "ab", 'B', '1', 0), false, 1, 1, 0, 0, 0, 0},
      {Entry('D', "ab", '0', '1', 0), true, 1, 0, 0, 0, 0, 0},  // "0": the total only
      {Entry('D', "ab", 'z', '1', 0), true, 1, 0, 0, 0, 0, 0},  // not in the list: the total only
      {Entry('M', "ab", 'B', ' ', 0), false, 0, 0, 0, 0, 0, 0},
      {Entry('M', "ab", 'B', ' ', 0), true, 1, 1, 0, 0, 0, 0},
      {Entry('T', "ab", 'L', '.', 0), false, 0, 0, 1, 1, 0, 0},
      {Entry('m', "ab", 'L', ' ', 0), false, 0, 0, 0, 0, 0, 0},
      {Entry('m', "ab", 'L', ' ', 0), true, 0, 0, 1, 1, 0, 0},
      {Entry('A', "ab", 'a', '1', 0), false, 0, 0, 0, 0, 0, 0},
      {Entry('A', "ab", 'a', '1', 0), true, 0, 0, 0, 0, 1, 1},
      {Entry('C', "ab", '2', '.', 0), true, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry + (c.included ? " printed" : " not printed"));
    // Made anew for each case, because TallyEntry adds to what is already there.
    StaffTallies tallies = EmptyTallies(s());
    TallyEntry(s(), tallies, HistoryEntry(c.entry), c.included);
    EXPECT_EQ(tallies.d[0], c.d0);
    EXPECT_EQ(tallies.d[3], c.d3);
    EXPECT_EQ(tallies.t[0], c.t0);
    EXPECT_EQ(tallies.t[2], c.t2);
    EXPECT_EQ(tallies.a[0], c.a0);
    EXPECT_EQ(tallies.a[1], c.a1);
  }
  // Sized from the code list: a code past position 50 has its own count.
  std::string codes = "0";
  // With the "0" in front the list has 61 codes. The last, codes[60], is '!' + 59, a backslash,
  // which occurs only once, so its count must land in slot 60 + 1 = 61.
  for (int i = 0; i < 60; ++i) codes += static_cast<char>('!' + i);
  s().core.site.InfractionCodes = codes;
  // Made after the code list is replaced; tallies made before it would still have the old length.
  StaffTallies tallies = EmptyTallies(s());
  TallyEntry(s(), tallies, HistoryEntry(Entry('D', "ab", codes[60], '1', 0)), true);
  EXPECT_EQ(tallies.d.at(61), 1);
}

TEST_F(StaffReportTest, AMembersEntriesInTheWindowPrintStudentByStudent) {
  // Two of Ann's six entries qualify. A is dated two days after the To date, B is by "cd", and D
  // and E are 20 and 21 days old in a window of 14. Carr's entry would fit by member and date, but
  // the grade '#' keeps that student out.
  School({{.name = "Able Ann",
           .history = {Entry('D', "ab", 'A', '1', -2), Entry('D', "cd", 'B', '1', 1), Entry('D', "ab", 'C', '1', 2),
                       Entry('C', "ab", '2', '.', 3), Entry('D', "ab", 'D', '1', 20), Entry('D', "ab", 'E', '1', 21)}},
          {.name = "Baker Bo", .history = {Entry('D', "cd", 'A', '1', 1)}},
          {.name = "Carr Cy", .history = {Entry('T', "ab", 'L', '.', 1)}, .grade = '#'}});
  EXPECT_EQ(PrintStaffReports(s(), Job(kEverything)), StaffJobEnd::Printed);
  ASSERT_EQ(Docs().size(), 1u);
  ASSERT_EQ(Docs()[0].pages.size(), 1u);
  const std::string page = Page(0, 0);
  // The dump gives a text as position, font, size and then the words between bars, so "|smi|"
  // matches a whole printed text and never a part of a longer one.
  EXPECT_NE(page.find("T 0,720 times new roman 14 |smi|"), std::string::npos) << page;
  EXPECT_NE(page.find("|Staff report, printed " + s().core.dt + "|"), std::string::npos);
  EXPECT_NE(page.find("|From 09-01-21 to 09-15-21|"), std::string::npos);
  // The name once, bold at 1000; after the To date passed over, before From the end.
  EXPECT_EQ(Count(page, "|Able, Ann|"), 1u);
  EXPECT_NE(page.find("T 1000,"), std::string::npos);
  EXPECT_NE(page.find("|Charlie|"), std::string::npos);
  EXPECT_NE(page.find("|Phone call|"), std::string::npos);
  // The two student names stand without bars, so they would be found in any form or place on the
  // page.
  for (const char* absent : {"|Alpha|", "|Bravo|", "|Delta|", "|Echo|", "Baker", "Carr", "|Late|"})
    EXPECT_EQ(page.find(absent), std::string::npos) << absent;
  EXPECT_NE(page.find("|page  1|"), std::string::npos);
  EXPECT_EQ(page.find("Report continued next page"), std::string::npos);
  EXPECT_EQ(opened, (std::vector<std::string>{"smi/3"}));
  // Students who print nothing are reported to the window as well: Carr is record 3, and last
  // still ends at 3.
  EXPECT_EQ(progress->last, 3);
}

// The only entry is by "ab", so jon's document has a heading and a footer but no student, and its
// page number starts again at 1.
TEST_F(StaffReportTest, EveryMemberIsADocumentOfItsOwnAndOneWithoutEntriesGetsItsHeadingPage) {
  School({{.name = "Able Ann", .history = {Entry('D', "ab", 'A', '1', 1)}}});
  PrintStaffReports(s(), Job(kEverything, {"smi", "jon"}));
  ASSERT_EQ(Docs().size(), 2u);
  EXPECT_NE(Page(0, 0).find("|smi|"), std::string::npos);
  const std::string jon = Page(1, 0);
  EXPECT_NE(jon.find("|jon|"), std::string::npos);
  EXPECT_EQ(jon.find("Able"), std::string::npos);
  EXPECT_NE(jon.find("|page  1|"), std::string::npos);
}

TEST_F(StaffReportTest, APageBreakInsideAStudentSaysSoOnBothPages) {
  // 21 entries in History, 13 and 14 more along the chain.
  const auto entries = [](int n, const char* link) {
    // A link is the last item of its record and names the extension to read next, "EXTE0002" for
    // extension 2. An empty link ends the chain.
    std::vector<std::string> v(static_cast<std::size_t>(n), Entry('D', "ab", 'A', '1', 1));
    if (*link) v.push_back(link);
    return v;
  };
  School({{.name = "Able Ann", .history = entries(21, "EXTE0002")}});
  Extension(2, entries(13, "EXTE0003"));
  Extension(3, entries(14, ""));
  PrintStaffReports(s(), Job(kEverything));
  ASSERT_EQ(Docs().size(), 1u);
  ASSERT_EQ(Docs()[0].pages.size(), 2u);
  const std::string first = Page(0, 0), second = Page(0, 1);
  EXPECT_NE(first.find("|Report continued next page|"), std::string::npos);
  EXPECT_NE(first.find("|page  1|"), std::string::npos);
  EXPECT_NE(second.find("|continued from previous page|"), std::string::npos);
  EXPECT_NE(second.find("|page  2|"), std::string::npos);
  // 21 + 13 + 14 = 48. Counting over both pages together shows an entry lost or doubled at the
  // break, wherever the break falls.
  EXPECT_EQ(Count(first + second, "|Alpha|"), 48u);
  EXPECT_EQ(Count(first + second, "|Able, Ann|"), 1u);
}

// With all three kinds switched off no entry counts as printed, so M, m and A stay out of the
// tallies. The D entries give Alpha 2 and, with the "0" that goes to the total alone, 3 in all;
// the T entry gives 1.
TEST_F(StaffReportTest, TallySheetsOnlyCountTAndDOnTheHeadingPageAndAMinorPage) {
  School({{.name = "Able Ann",
           .history = {Entry('D', "ab", 'A', '1', 1), Entry('D', "ab", 'A', '1', 2), Entry('D', "ab", '0', '1', 2),
                       Entry('M', "ab", 'B', ' ', 2), Entry('T', "ab", 'L', '.', 3), Entry('m', "ab", 'T', ' ', 3),
                       Entry('A', "ab", 'a', '1', 4)}}});
  PrintStaffReports(s(), Job({false, false, false, true}));
  ASSERT_EQ(Docs().size(), 1u);
  ASSERT_EQ(Docs()[0].pages.size(), 2u);
  const std::string sheet = Page(0, 0), minor = Page(0, 1);
  EXPECT_EQ(Count(sheet, "|smi|"), 1u) << sheet;
  EXPECT_EQ(sheet.find("Able"), std::string::npos);
  EXPECT_NE(sheet.find("T 1000,"), std::string::npos);
  EXPECT_NE(sheet.find("|Infractions reported:|"), std::string::npos);
  EXPECT_NE(sheet.find("|   2|"), std::string::npos);  // Alpha; "M" is not counted
  EXPECT_NE(sheet.find("|   3 Total Infractions (number of items checked, number of slips may be less)|"),
            std::string::npos);
  EXPECT_NE(sheet.find("|page  1|"), std::string::npos);
  EXPECT_NE(minor.find("T 0,"), std::string::npos);
  EXPECT_NE(minor.find("|Time-Outs/Minor Infractions reported:|"), std::string::npos);
  EXPECT_NE(minor.find(
                "|   1 Total Time outs/Minor Infractions  (number of items checked, number of slips may be less)|"),
            std::string::npos);
  EXPECT_NE(minor.find("|page  2|"), std::string::npos);
  EXPECT_EQ((sheet + minor).find("Administrative"), std::string::npos);
}

TEST_F(StaffReportTest, FullTallySheetsFollowTheReportAndTheAdministrativeSheetOnlyWithAssignments) {
  // The request "t" together with MinorWord rewords the minor sheet: "Tardys Given Out:" takes the
  // place of "Time-Outs/Minor Infractions reported:".
  s().core.kvt.SpecialRequest = "t";
  s().core.site.MinorWord = "Tardy";
  School({{.name = "Able Ann", .history = {Entry('A', "ab", 'b', '1', 1), Entry('T', "ab", 'T', '.', 1)}}});
  PrintStaffReports(s(), Job({true, true, false, true}));
  ASSERT_EQ(Docs().size(), 1u);
  ASSERT_EQ(Docs()[0].pages.size(), 4u);
  // The two entries do not fill this page. It says that the report continues because the tally
  // sheets follow in the same document.
  EXPECT_NE(Page(0, 0).find("|Report continued next page|"), std::string::npos);
  EXPECT_NE(Page(0, 1).find("|Infractions reported:|"), std::string::npos);
  const std::string minor = Page(0, 2);
  EXPECT_NE(minor.find("T 1000,"), std::string::npos);
  EXPECT_NE(minor.find("|Tardys Given Out:|"), std::string::npos);
  EXPECT_NE(minor.find("|   1 Total Tardy  (number of items checked"), std::string::npos);
  const std::string admin = Page(0, 3);
  EXPECT_NE(admin.find("|Administrative Assignments reported:|"), std::string::npos);
  EXPECT_NE(admin.find("|Tardy to office|"), std::string::npos);
  EXPECT_NE(admin.find("|   1 Total Administrative Assignments:|"), std::string::npos);
  EXPECT_NE(admin.find("|page  4|"), std::string::npos);

  // Adm. Actions without Infractions: only the administrative sheet, and
  // only for a member with assignments.
  t.host().PrinterDevice().ClearDocuments();
  PrintStaffReports(s(), Job({false, true, false, true}, {"smi", "jon"}));
  ASSERT_EQ(Docs().size(), 2u);
  ASSERT_EQ(Docs()[0].pages.size(), 2u);
  EXPECT_NE(Page(0, 1).find("|Administrative Assignments reported:|"), std::string::npos);
  // The assignment belongs to smi, so jon gets no sheet, and his only page must not promise
  // another.
  ASSERT_EQ(Docs()[1].pages.size(), 1u);
  EXPECT_EQ(Page(1, 0).find("Report continued next page"), std::string::npos);
}

TEST_F(StaffReportTest, TheCrossReferenceReadsTheChosenStudentByNumberNotByAName) {
  // "Lee, Jo" is inside "Lee, Joan", which comes first in the file.
  School({{.name = "Lee Joan", .history = {Entry('D', "ab", 'A', '1', 1)}},
          {.name = "Lee Jo", .history = {Entry('D', "ab", 'B', '1', 1)}}});
  const std::vector<RankRow> students = XrefStudents(s());
  ASSERT_EQ(students.size(), 2u);
  EXPECT_EQ(students[0].Item(), "Lee, Jo");
  StaffReportJob job = Job(kEverything);
  job.xrefStudent = students[0];
  // The file re-sorted since the list was built: the student is found again.
  const std::string one = s().core.studentFile.Read(1), two = s().core.studentFile.Read(2);
  s().core.studentFile.Write(1, two);
  s().core.studentFile.Write(2, one);
  EXPECT_EQ(PrintStaffReports(s(), job), StaffJobEnd::Printed);
  ASSERT_EQ(Docs().size(), 1u);
  const std::string page = Page(0, 0);
  EXPECT_NE(page.find("|From 09-01-21 to 09-15-21 Cross Reference to: Jo Lee|"), std::string::npos) << page;
  EXPECT_NE(page.find("|Bravo|"), std::string::npos);
  // After the swap the number kept in the row leads to Joan's record, so Alpha on the page would
  // mean that the old number alone was followed.
  EXPECT_EQ(page.find("|Alpha|"), std::string::npos);

  // Label and record number stay as they were and only the last two values match nobody. A number
  // that still exists is therefore not enough to accept a student.
  job.xrefStudent = RankRow{0, job.xrefStudent->Item(), job.xrefStudent->recordNo, "gone", "Nobody Here"};
  notices.clear();
  EXPECT_EQ(PrintStaffReports(s(), job), StaffJobEnd::StudentGone);
  EXPECT_EQ(Docs().size(), 1u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(kXrefStudentGone), std::string::npos);
}

TEST_F(StaffReportTest, EscapeStopsTheJobBetweenPagesAndSaysSo) {
  std::vector<Kid> kids;
  // These are records 1 to 70, each with one entry to print, so six students are left over when
  // the stop is asked for at record 64.
  for (int k = 0; k < 70; ++k) kids.push_back({.name = "Kid No" + std::to_string(k), .history = {Entry('D', "ab", 'A', '1', 1)}});
  School(kids);
  progress->cancelFrom = 64;
  notices.clear();
  EXPECT_EQ(PrintStaffReports(s(), Job(kEverything, {"smi", "jon"})), StaffJobEnd::Cancelled);
  // The document it had is ended with its footer; the next member is not begun.
  ASSERT_EQ(Docs().size(), 1u);
  const std::string page = Page(0, Docs()[0].pages.size() - 1);
  EXPECT_NE(page.find("|page  "), std::string::npos);
  EXPECT_EQ(page.find("Report continued next page"), std::string::npos);
  // One window opened means that jon was never started, and last at 64 means that no further
  // student was reported after the stop.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(progress->last, 64);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(kStaffJobCancelled), std::string::npos);
}

TEST_F(StaffReportTest, APrinterFailureIsToldAndNothingHalfPrintedIsSent) {
  School({{.name = "Able Ann", .history = {Entry('D', "ab", 'A', '1', 1)}},
          {.name = "Baker Bo", .history = {Entry('D', "ab", 'B', '1', 1)}}});
  // The error comes after Able has been handled, so smi's document is already under way and has to
  // be dropped whole. A second notice would show that jon was tried too, as the shared window
  // would fail there again.
  progress->failAt = 2;
  notices.clear();
  EXPECT_EQ(PrintStaffReports(s(), Job(kEverything, {"smi", "jon"})), StaffJobEnd::PrinterFailed);
  EXPECT_TRUE(Docs().empty());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("The staff report for smi could not be printed."), std::string::npos);
}

TEST_F(StaffReportTest, ALoopingChainPrintsWhatWasReadAndIsTold) {
  School({{.name = "Able Ann", .history = {Entry('D', "ab", 'A', '1', 1), "EXTE0002"}}});
  // The extension links to itself, so a walk that did not notice a record already read would never
  // end. Each entry is printed once, and the job ends as Printed with the damage told in a notice.
  Extension(2, {Entry('D', "ab", 'B', '1', 2), "EXTE0002"});
  notices.clear();
  EXPECT_EQ(PrintStaffReports(s(), Job(kEverything)), StaffJobEnd::Printed);
  const std::string page = Page(0, 0);
  EXPECT_EQ(Count(page, "|Alpha|"), 1u);
  EXPECT_EQ(Count(page, "|Bravo|"), 1u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("1 student histories are damaged"), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
