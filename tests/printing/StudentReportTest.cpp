// Student reports: the entries a report walks, their columns, the notes
// and their print options, the heading's variants and whole pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "data/ExtensionRecord.h"
#include "core/standing/PointsStanding.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "platform/print/Printer.h"
#include "printing/reports/ReportEntries.h"
#include "printing/reports/ReportNotes.h"
#include "printing/reports/StudentReport.h"
#include "core/records/VideoLabels.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// Prints student reports on a headless host and checks them at several depths: the list of entries
// walked, the columns of one entry, the text grid of a page and its exact drawing. Extension lays
// out the chained records a long history runs into, Listed stops before printing, and Report goes
// the whole way from the stored record to the printed pages. The site tables and settings a test
// changes stay changed for its later reports, so tests that vary them set them back between cases.
class StudentReportTest : public PrintingTest {
 protected:
  StudentReportTest() {
    s().core.School = "Hill School";
    // A name is found by the position of its code, and position 0 is left empty: A gives "Late to
    // class", B gives "Fighting".
    s().core.site.InfractionNames = {"", "Late to class", "Fighting"};
  }

  headless::HeadlessHost& host = t.host();

  void Extension(std::uint32_t n, const std::vector<std::string>& entries) {
    std::string slots;
    for (const std::string& e : entries) slots += HistoryEntry(e).Text();
    // Unused slots are filled with slashes to the record's full length; entries beyond
    // kExtensionSlots would be cut off here.
    slots.resize(kExtensionSlots * HistoryEntry::kWidth, '/');
    s().core.extendFile.Write(n, ExtensionRecord::Make(slots, "Smith Anna").Bytes());
    // Record 1 is the header and is given the number just written, so chains start at record 2 and
    // are written in rising order to leave the highest number there.
    s().core.extendFile.Write(1, ExtensionHeaderBytes(n));
  }

  std::vector<std::string> Listed(const std::vector<std::string>& history, const ReportWalkOptions& o) {
    const StudentRecord r = RecordBuilder().Name("Smith Anna").History(history).Build();
    std::vector<std::string> out;
    for (const ReportEntry& e : ListReportEntries(s(), r, o).entries) out.emplace_back(e.entry.Text());
    return out;
  }

  // The report of r printed; every page's text grid.
  std::vector<std::string> Report(const StudentRecord& r, long days, const std::string& title) {
    // The student is stored as record 1 and read back, so the report works from the file, and r
    // can be altered and reported again.
    Put(1, r);
    StudentOnFile student = ReadStudent(s(), 1);
    s().printing.ReportWindowDays = days;
    // Documents pile up on the host during a test, so the count is compared with the one before;
    // the newest is at the back.
    const std::size_t before = host.PrintedDocuments().size();
    PrintDayReport(s(), student, title);
    EXPECT_EQ(host.PrintedDocuments().size(), before + 1) << "one document a report";
    std::vector<std::string> pages;
    for (const PrintedPage& page : host.PrintedDocuments().back().pages) pages.push_back(RenderTextGrid(page.drawing));
    return pages;
  }

  static bool Holds(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }
};

std::string Link(std::uint32_t n) { return std::string(HistoryEntry::Link(n).Text()); }

TEST_F(StudentReportTest, TheWalkFollowsRestartsChainsAndTheWindow) {
  // Record 2 is older than the history (taken), record 3 newer than
  // record 2's last entry (passed over by its own link to 4).
  Extension(2, {Inf('A', 20), Link(3)});
  // The walk reads 20 days, then meets an entry of 2 days, which cannot follow an older one. It is
  // left out, but the link behind it still leads to record 4 and its entry of 25 days.
  Extension(3, {Inf('A', 2), Link(4)});
  Extension(4, {Inf('B', 25)});
  // A loop: 5 -> 6 -> 5.
  Extension(5, {Inf('A', 30), Link(6)});
  // The link back to record 5 leads to an entry of 30 days after one of 31 has been read, so the
  // walk ends and each entry is listed once.
  Extension(6, {Inf('B', 31), Link(5)});
  const auto ages = [](std::initializer_list<int> days) {
    std::vector<std::string> out;
    for (const int d : days) out.push_back(Inf('A', d));
    return out;
  };
  ReportWalkOptions full;
  ReportWalkOptions showAll;
  // ShowAll carries the walk past a restart and also lists the restart itself.
  showAll.showAll = true;
  const auto window = [](long days) {
    ReportWalkOptions o;
    o.windowDays = days;
    return o;
  };
  // The start is the older day. Both end days belong to the range, so entries of 29 and 13 days
  // stay while 30 and 14 are judged by lying outside or inside it.
  ReportWalkOptions range = window(kDateRangeDays);
  range.rangeStart = Ago(29);
  range.rangeEnd = Ago(13);
  ReportWalkOptions emptyRange = window(kDateRangeDays);
  emptyRange.rangeStart = Ago(13);
  emptyRange.rangeEnd = Ago(29);
  struct Case {
    const char* what;
    std::vector<std::string> history;
    ReportWalkOptions o;
    std::vector<std::string> listed;
  };
  // Today counts as the first day of a window: 14 days keeps an entry of 13 days and drops one of
  // 14, and 30 days keeps 29 and drops 30.
  const Case cases[] = {
      {"a restart ends the walk", {Inf('A', 0), Restart(1), Inf('A', 2)}, full, {Inf('A', 0)}},
      {"with ShowAll it goes on", {Inf('A', 0), Restart(1), Inf('A', 2)}, showAll,
       {Inf('A', 0), Restart(1), Inf('A', 2)}},
      {"extension order", {Inf('A', 10), Link(2)}, full, {Inf('A', 10), Inf('A', 20), Inf('B', 25)}},
      {"a loop prints what was read", {Inf('A', 29), Link(5)}, full, {Inf('A', 29), Inf('A', 30), Inf('B', 31)}},
      {"14 days", ages({0, 13, 14, 29, 30, 38}), window(14), ages({0, 13})},
      {"30 days", ages({0, 13, 14, 29, 30, 38}), window(30), ages({0, 13, 14, 29})},
      {"365 days", ages({0, 13, 14, 29, 30, 38}), window(365), ages({0, 13, 14, 29, 30, 38})},
      {"999 days", ages({0, 13, 14, 29, 30, 38}), window(999), ages({0, 13, 14, 29, 30, 38})},
      {"a range keeps its end days", ages({0, 13, 14, 29, 30, 38}), range, ages({13, 14, 29})},
      {"a start after the end lists nothing", ages({0, 13, 14, 29, 30, 38}), emptyRange, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Listed(c.history, c.o), c.listed) << c.what;
}

TEST_F(StudentReportTest, EntriesPrintBoldInsideTheirWindowOnCurrentDataOnly) {
  ReportWalkOptions o;
  // The ages sit on the edges: 13 days is the last inside a window of 14, 6 the last inside one of
  // 7, and 14 lies outside both.
  const StudentRecord r = RecordBuilder().History({Inf('A', 13), Inf('A', 14, '@'), Inf('A', 6, '@')}).Build();
  std::vector<bool> bold;
  for (const ReportEntry& e : ListReportEntries(s(), r, o).entries) bold.push_back(e.bold);
  EXPECT_EQ(bold, (std::vector<bool>{true, false, true})) << "DaysInWindow 14, NonProgDays 7";
  // On data that is not current the same three entries are still listed, but none is bold.
  o.current = false;
  bold.clear();
  for (const ReportEntry& e : ListReportEntries(s(), r, o).entries) bold.push_back(e.bold);
  EXPECT_EQ(bold, (std::vector<bool>{false, false, false}));
}

TEST_F(StudentReportTest, ATardyReportNamesTheCountAndMarksTardiesWithTheTardyMethod) {
  s().core.site.InfractionCodes = "0AB123456";
  // The names run parallel to the codes: 5 stands at position 7 of "0AB123456", and position 7
  // here is T5.
  s().core.site.InfractionNames = {"", "Late to class", "Fighting", "T1", "T2", "T3", "T4", "T5", "T6"};
  struct Case {
    const char* flags;
    const char* count;
  };
  // The count may stand on either side of the bar. Five, six and the star have wordings of their
  // own; a count of 3 or an empty register asks for a check instead.
  const Case cases[] = {{"|5", " - Fifth Tardy"}, {"!6|", " - Sixth Tardy"}, {"|*", " - More than six tardies"},
                        {"|3", " - check number of tardies ???"}, {"", " - check number of tardies ???"}};
  const StudentRecord base = RecordBuilder().Name("Smith Anna").History({Inf('5', 200), Inf('A', 1)}).Build();
  for (const Case& c : cases) {
    StudentRecord r = base;
    r.SetFlagRegister(c.flags);
    Report(r, 999, kTardyReportTitle);
    // The dump puts bars around each run of text, so the searches below match a whole run and not
    // a part of a longer one.
    const std::string page = DumpPage(host.PrintedDocuments().back().pages.at(0).drawing);
    EXPECT_TRUE(Holds(page, "|Tardy Report for Principal|")) << page;
    EXPECT_TRUE(Holds(page, std::string("|") + c.count + "|")) << c.flags << "\n" << page;
  }
  // The file is empty: its presence alone switches the method.
  t.Write("TardyMethod.txt", "");
  Report(base, 999, kTardyReportTitle);
  std::vector<std::string> bold;
  // Descriptions are drawn at x 4000, so this collects one bold text for each bold entry.
  for (const TextRun& run : host.PrintedDocuments().back().pages.at(0).drawing.texts)
    if (run.x == 4000 && run.font.bold) bold.push_back(run.text);
  EXPECT_EQ(bold, std::vector<std::string>{"T5"}) << "a tardy 200 days old prints bold, an infraction of today does not";
}

TEST_F(StudentReportTest, EachKindFillsItsColumns) {
  SiteTables& site = s().core.site;
  site.MinorCodes = "0Q";
  // Demerits stand at the position of their code: Q is at 1 in "0Q", so a Q entry shows 2 at the
  // right.
  site.MinorDemerits = "02";
  site.MinorWord = "Tardy";
  site.ConsequenceTable[3][0] = "Saturday School";
  site.ConsequenceTable[0][0] = "free";
  s().core.kvt.ContactKinds[1] = "Phone call";
  site.DirectCodes = "A";
  // The first letter is the code, the rest the text printed for it.
  site.DirectInfractionLines = {"A Skipped detention"};
  // Month and day are what the date column shows. One value serves the whole table because its
  // dated entries are all one day old.
  const std::string d = DateCode(s(), Ago(1)).substr(0, 5);
  struct Case {
    std::string entry, type, staff;
    char cons;
    bool bracketed;
    std::string description, right;
  };
  const Case cases[] = {
      {Inf('B', 1), "Infraction   ", "smit", '1', false, "Fighting", "5"},
      {"DabAxX" + Ago(1), "Infraction   ", "smit", 'x', false, "Late to class", "1"},
      {"DabA1x" + Ago(1), "Infraction   ", "smit", '1', true, "Late to class", "1"},
      {"DabZ1X" + Ago(1), "Infraction   ", "smit", '1', false, "", ""},
      {Minor('Q', 1), "Tardy", "smit", '.', false, "", "2"},
      {Extra('B', 1), std::string(13, ' '), "    ", ' ', false, "Fighting", ""},
      {"Sac33X" + Ago(1), "Served Cons. ", "jone", '3', false, "Saturday School", ""},
      {"AabA32" + Ago(1), "Admin. Assgn./QX2", "smit", ' ', false, "Saturday School/Skipped detention", "5"},
      {"AabAZ3" + Ago(1), "Admin. Assgn./QX3", "smit", ' ', false, "free/Skipped detention", "10"},
      {"AabA39" + Ago(1), "Admin. Assgn./QX9", "smit", ' ', false, "Saturday School/Skipped detention", "???"},
      {Bravo('3', 1), "Bravo", "!o1!", '.', false, "3 points subracted from total demerits - Special Award", "-3"},
      {Contact(1), "Contact      ", "smit", '.', false, "Phone call", ""},
      {Fresh(1), "Admin. Act.", "....", ' ', false, "Fresh Start", ""},
      {Force('2', 1), "Admin. Act.", "****", ' ', false, "Placed on Quorin Level 2", ""},
      {"Qab1..", "Yet to be", "smit", '.', false, "", ""},
  };
  for (const Case& c : cases) {
    const ReportColumns got = ReportColumnsOf(s(), HistoryEntry(c.entry), {});
    EXPECT_EQ(got.type, c.type) << c.entry;
    EXPECT_EQ(got.staff, c.staff) << c.entry;
    EXPECT_EQ(got.cons, c.cons) << c.entry;
    EXPECT_EQ(got.bracketed, c.bracketed) << c.entry;
    // A minor entry leaves the date as five blanks; for the incomplete Qab1.. the date is not
    // compared.
    if (c.entry != "Qab1..") {
      EXPECT_EQ(got.date, c.entry.starts_with("M") ? "     " : d) << c.entry;
    }
    // An empty description in the table means it is not compared, not that it must be empty.
    if (!c.description.empty()) {
      EXPECT_EQ(got.description, c.description) << c.entry;
    }
    EXPECT_EQ(got.right, c.right) << c.entry;
  }
  const HistoryEntry late("DabAxX" + Ago(1));
  // A line ties a time and a place to an entry by repeating the entry's text before the first tab.
  // Both are then put in front of the infraction's name.
  const std::vector<std::string> tnl{std::string(late.Text()) + "\t10:15\tGym"};
  EXPECT_EQ(ReportColumnsOf(s(), late, tnl).description, "10:15-Gym-Late to class");
}

TEST_F(StudentReportTest, ANoteExtensionDecidesPrintingAndRenaming) {
  struct Case {
    const char* ext;
    bool always, bold, print;
    const char* renamed;  // "" stays
  };
  // A txt note prints only on request and an axt note each time. An nxt note prints once and
  // becomes txt; a cxt note prints while its entry is bold and becomes txt when it no longer is.
  // The extension is read without regard to case.
  const Case cases[] = {
      {"txt", false, true, false, ""}, {"txt", true, false, true, ""},  {"TXT", true, true, true, ""},
      {"nxt", false, false, true, "txt"}, {"cxt", false, true, true, ""}, {"cxt", false, false, false, "txt"},
      {"axt", false, false, true, ""},
  };
  for (const Case& c : cases) {
    const NoteDecision d = DecideNote(c.ext, c.always, c.bold);
    EXPECT_EQ(d.print, c.print) << c.ext << " always " << c.always << " bold " << c.bold;
    EXPECT_EQ(d.renameTo.value_or(""), c.renamed) << c.ext;
  }
}

TEST_F(StudentReportTest, NoteTextWrapsAtBlanksAndBreaksAWordWiderThanTheLine) {
  const auto chars = [](const std::string& text) { return static_cast<double>(text.size()); };
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // Ten characters fit a line and three lines a note. A word too wide for a line starts on a new
  // one and is cut every ten letters: 22 letters give 10, 10 and 2. The dots for text left over
  // come on top of the width, so "eeee ffff..." may be 12 long.
  const Case cases[] = {
      {"one two three four", {"one two", "three four"}},
      {"aaaa bbbb cccc dddd eeee ffff", {"aaaa bbbb", "cccc dddd", "eeee ffff"}},
      {"aaaa bbbb cccc dddd eeee ffff gggg", {"aaaa bbbb", "cccc dddd", "eeee ffff..."}},
      {"abcdefghijklmnopqrstuv", {"abcdefghij", "klmnopqrst", "uv"}},
      {"ab abcdefghijklmnop", {"ab", "abcdefghij", "klmnop"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapNoteText(c.text, 10, chars, 3), c.lines) << c.text;
  // Lines are joined by a single blank; an empty line or a leading blank adds no second one.
  EXPECT_EQ(JoinNoteLines({"end of", "line", "", " next"}), "end of line next");
}


TEST_F(StudentReportTest, TheHeadingShowsArchiveLockedAndPointsVariants) {
  s().core.kvt.PrintDemerits = "yes";
  // Five demerits: level Two, with a day back on level One.
  StudentRecord r = Owing(5).DataSince(Ago(30)).Phone("555-0101").ConsequenceByte(kOwes | 2).Build();
  r.SetDemeritCount(" 5");
  struct Case {
    const char* what;
    DataYear archive;
    std::string flags;
    bool points;
    std::vector<std::string> shown, absent;
  };
  // A lock hides both the demerits and the day back. Archived data also drops the stage, today's
  // date and the parent's signature, although SignatureMode asks for one.
  const Case cases[] = {
      {"current", CurrentData(), "", false,
       {"Anna Smith", "09-15-21", "555-0101", "smit - roll room", "Stage 1", "Demerits", "7th Grade",
        "Could be back on Quorin Level One on", "Full Report (data collected since"},
       {"Locked", "Points", "current demerits"}},
      {"locked", CurrentData(), "+", false, {"Currently Locked on:", "Stage 1"}, {"Could be back on", " Demerits"}},
      {"points", CurrentData(), "", true, {" Points"}, {" Demerits"}},
      {"archive", ArchivedData(2019), "", false,
       {"Anna Smith", "Archived Data 2019-2020", "Full Report Archived Data 2019-2020", "7th Grade"},
       {"Stage 1", "Demerits", "Could be back on", "09-15-21", "Return with Parent"}},
  };
  s().core.kvt.SignatureMode = 1;
  for (const Case& c : cases) {
    s().core.dataYear = c.archive;
    // The points heading is switched on by a marker file, which has to go again after its case or
    // the archive case would run with it.
    if (c.points) t.Write(kPointsStandingMarker, "");
    r.SetFlagRegister(c.flags);
    const std::string page = Report(r, kFullReportDays, kFullReportTitle).at(0);
    for (const std::string& text : c.shown) EXPECT_TRUE(Holds(page, text)) << c.what << ": " << text << "\n" << page;
    for (const std::string& text : c.absent) EXPECT_FALSE(Holds(page, text)) << c.what << ": " << text << "\n" << page;
    if (c.points) s().fs.Kill(kPointsStandingMarker);
  }
  // The loop leaves the archived year set; the reports below need current data again.
  s().core.dataYear = CurrentData();
  r.SetFlagRegister("");
  r.SetHistory(Owing(1).Build().History());
  r.SetDemeritCount(" 1");
  const std::string levelOne = Report(r, kFullReportDays, kFullReportTitle).at(0);
  EXPECT_TRUE(Holds(levelOne, "Quorin Level One")) << levelOne;
  EXPECT_FALSE(Holds(levelOne, "Could be back on")) << "a student on level One has no day back\n" << levelOne;
  EXPECT_FALSE(Holds(levelOne, "n/a")) << levelOne;
  r.SetFlagRegister("");
  const std::string shortReport = Report(r, kShortReportDays, kShortReportTitle).at(0);
  EXPECT_TRUE(Holds(shortReport, " current demerits")) << shortReport;
  EXPECT_TRUE(Holds(shortReport, "end of  14 day report")) << shortReport;
  // The count field holds two characters, so 99 is its highest value and is printed as "More than
  // 99".
  r.SetDemeritCount("99");
  EXPECT_TRUE(Holds(Report(r, kShortReportDays, kShortReportTitle).at(0), "More than 99 demerits"));
}

TEST_F(StudentReportTest, AFullReportPageReadsAsRecorded) {
  s().core.kvt.PrintDemerits = "yes";
  s().core.kvt.SignatureMode = 1;
  s().core.kvt.SpecialRequest = "xe";
  s().core.site.ConsequenceTable[1][1] = "Lunch Detention";
  StudentRecord r = Owing(1).DataSince(Ago(30)).Phone("555-0101").Build();
  // Today is 09-15-21 in these tests, so ages of 0, 20 and 21 days print as 09-15, 08-26 and
  // 08-25. Just today's entry is bold, and its small x gives the bracketed (1).
  r.SetHistory(RecordBuilder().History({"DabB1x" + Ago(0), Inf('A', 20), Contact(21)}).Build().History());
  r.SetAdvisorKey("ac");
  r.SetDemeritCount(" 5");
  s().core.kvt.ContactKinds[1] = "Phone call";
  const std::vector<std::string> pages = Report(r, kFullReportDays, kFullReportTitle);
  // Checked first, because the recorded drawing stands for a single page.
  ASSERT_EQ(pages.size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments().back().pages[0].drawing);
  // Recorded once from a report looked at on paper; the blank lines of
  // the page set-up draw nothing. The rule under the headings lies a line
  // of theirs and 32 twips below their top (308 twips here), not 240: text
  // of 12 points is deeper than that.
  const std::string recorded =
      "T 0,920 times new roman 14 |Anna Smith|\n"
      "T 10374,920 times new roman 14 |09-15-21|\n"
      "T 0,1242 times new roman 12 |555-0101      |\n"
      "T 9887,1242 times new roman 12 |smit - roll room|\n"
      "T 10080,1518 times new roman 12 |jone - advisor|\n"
      "T 0,1794 times new roman 12 |5 Demerits|\n"
      "T 10447,1794 times new roman 12 |7th Grade|\n"
      "T 0,2070 times new roman 12 |Quorin Level Two|\n"
      "T 6574,2070 times new roman 12 |Could be back on Quorin Level One on 9/29/2021|\n"
      "T 0,2346 times new roman 12 | |\n"
      "T 0,2622 times new roman 12 |Full Report (data collected since 08-16-21)|\n"
      "T 0,2898 times new roman 12 | |\n"
      "L 0,3142-11400,3142\n"
      "T 150,3174 times new roman 12 |date|\n"
      "T 820,3174 times new roman 12 |staff|\n"
      "T 1500,3174 times new roman 12 |type|\n"
      "T 3200,3174 times new roman 12 |cons|\n"
      "T 4000,3174 times new roman 12 |description|\n"
      "L 0,3482-11400,3482\n"
      "T 16,3514 times new roman 12 B |\xbb""|\n"
      "T 150,3514 times new roman 12 B |09-15|\n"
      "T 820,3514 times new roman 12 B |smit|\n"
      "T 1500,3514 times new roman 12 B |Infraction   |\n"
      "T 3300,3514 times new roman 12 B |(1) |\n"
      "T 4000,3514 times new roman 12 B |Fighting|\n"
      "T 11280,3514 times new roman 12 B |5|\n"
      "T 150,3790 times new roman 12 |08-26|\n"
      "T 820,3790 times new roman 12 |smit|\n"
      "T 1500,3790 times new roman 12 |Infraction   |\n"
      "T 3380,3790 times new roman 12 |1|\n"
      "T 4000,3790 times new roman 12 |Late to class|\n"
      "T 150,4066 times new roman 12 |08-25|\n"
      "T 820,4066 times new roman 12 |smit|\n"
      "T 1500,4066 times new roman 12 |Contact      |\n"
      "T 3380,4066 times new roman 12 |.|\n"
      "T 4000,4066 times new roman 12 |Phone call|\n"
      "T 0,4342 times new roman 12 | |\n"
      "T 0,4618 times new roman 12 |Cons. Legend:|\n"
      "T 1400,4618 times new roman 12 | 1 = Lunch Detention|\n"
      "T 3455,4618 times new roman 12 | end of report|\n"
      "T 0,13666 times new roman 12 |**********************|\n"
      "T 0,13942 times new roman 12 |Return with Parent's Signature?    [  ] no [  ] yes:________________________________|\n"
      "T 8593,13942 times new roman 12 |date: ___________________|\n"
      "L 0,14306-11400,14306\n"
      "T 0,14386 times new roman 12 |Hill School|\n";
  // The whole drawing is compared, so a moved line, another font, a lost bold or a changed drawing
  // order fails as surely as wrong text.
  EXPECT_EQ(dump, recorded) << dump;
}

TEST_F(StudentReportTest, LongReportsRepeatTheHeadingAndNumberTheirPages) {
  s().core.kvt.SignatureMode = 0;
  const std::vector<std::string> one = Report(Owing(1).Build(), kFullReportDays, kFullReportTitle);
  ASSERT_EQ(one.size(), 1u);
  // A report that fits one page carries no page number.
  EXPECT_FALSE(Holds(one[0], "page")) << one[0];
  // 21 entries in History and 13 in each of six extension records.
  std::vector<std::string> history(21, Inf('A', 9));
  history.push_back(Link(2));
  // Together this makes 21 + 6 * 13 = 99 entries. Those in the extension records are as old as the
  // ones before them, and equal age does not count as newer, so none is passed over.
  for (std::uint32_t n = 2; n <= 7; ++n) {
    std::vector<std::string> entries(13, Inf('B', 9));
    // The last record gets no link, which ends the chain.
    if (n < 7) entries.push_back(Link(n + 1));
    Extension(n, entries);
  }
  StudentRecord r = Owing(1).Build();
  r.SetHistory(RecordBuilder().History(history).Build().History());
  const std::vector<std::string> pages = Report(r, kFullReportDays, kFullReportTitle);
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    EXPECT_TRUE(Holds(pages[n], "Anna Smith")) << "page " << n + 1 << "\n" << pages[n];
    EXPECT_TRUE(Holds(pages[n], "Full Report (data collected since")) << pages[n];
    EXPECT_TRUE(Holds(pages[n], "page  " + std::to_string(n + 1))) << pages[n];
    // The notice belongs on every page but the last.
    EXPECT_EQ(Holds(pages[n], "continued next page ..."), n + 1 < pages.size()) << pages[n];
  }
}


// The printer's queue shows the kind of report, and never the student.
TEST_F(StudentReportTest, EachReportsJobIsNamedAfterItsKind) {
  struct Case {
    std::string title, job;
  };
  // A blank title leaves the bare "Student Report" without a dash.
  const std::vector<Case> cases = {{kFullReportTitle, "Student Report - Full Report"},
                                   {kTardyReportTitle, "Student Report - Tardy Report"},
                                   {"30 day report", "Student Report - 30 day report"},
                                   {DateRangeTitle("09-01", "09-15"), "Student Report - From: 09-01 to 09-15"},
                                   {" ", "Student Report"}};
  for (const Case& c : cases) {
    Report(Owing(1).Build(), 30, c.title);
    ASSERT_FALSE(host.PrintedDocuments().empty());
    EXPECT_EQ(host.PrintedDocuments().back().title.text, c.job) << c.title;
    EXPECT_EQ(host.PrintedDocuments().back().title.text.find("Smith"), std::string::npos);
  }
  EXPECT_EQ(s().host->printer().Title(), PrintTitle{}) << "the printer's title is the default again after the job";
}

// A note is found through the student's ID and a key made from the entry's text, so a test must
// use the same entry string for the note and for the history. S0012 is the student that Owing(1)
// builds.
class ReportNotesTest : public StudentReportTest {
 protected:
  // The note of entry for the student S0012, with its extension.
  std::string NotePath(const std::string& entry, const std::string& ext) {
    return NotesRoot(s()) + "S0012\\" + GridNoteKey(entry) + "." + ext;
  }
  void PutNote(const std::string& entry, const std::string& ext, const std::vector<std::string>& lines) {
    const std::string root = NotesRoot(s());
    // The root ends in a backslash, which is taken off to make the folder. Root and student folder
    // are made one after the other, parent first.
    if (!s().fs.FolderExists(root)) s().fs.MkDir(root.substr(0, root.size() - 1));
    if (!s().fs.FolderExists(root + "S0012")) s().fs.MkDir(root + "S0012");
    WriteLines(s().fs, NotePath(entry, ext), lines);
  }
  StudentRecord WithHistory(const std::vector<std::string>& history) {
    StudentRecord r = Owing(1).Build();
    r.SetHistory(RecordBuilder().History(history).Build().History());
    return r;
  }
};

TEST_F(ReportNotesTest, ANextNotePrintsOnceAndACurrentNoteWhileItsEntryIsBold) {
  // Two days is inside the bold window and twenty days past it, which is what separates the two
  // notes below.
  const std::string fresh = Inf('A', 2), old = Inf('B', 20);
  PutNote(fresh, "nxt", {"Called home,", "spoke with mother"});
  PutNote(old, "cxt", {"Seen by the counselor"});
  const StudentRecord r = WithHistory({fresh, old});
  // This first report prints the nxt note and leaves out the cxt note, then renames both to txt.
  std::string page = Report(r, kFullReportDays, kFullReportTitle).at(0);
  EXPECT_TRUE(Holds(page, "[Comment] Called home, spoke with mother")) << page;
  EXPECT_FALSE(Holds(page, "counselor")) << "its entry is past its window\n" << page;
  EXPECT_TRUE(t.Exists(NotePath(fresh, "txt")) && !t.Exists(NotePath(fresh, "nxt")));
  EXPECT_TRUE(t.Exists(NotePath(old, "txt")) && !t.Exists(NotePath(old, "cxt")));
  // Both notes are txt by now, so a second report prints neither.
  page = Report(r, kFullReportDays, kFullReportTitle).at(0);
  EXPECT_FALSE(Holds(page, "[Comment]")) << page;
  // With this file present txt notes print as well, so both come back whatever the age of their
  // entries.
  t.Write("AlwaysPrintComments.txt", "");
  page = Report(r, kFullReportDays, kFullReportTitle).at(0);
  EXPECT_TRUE(Holds(page, "[Comment] Called home")) << page;
  EXPECT_TRUE(Holds(page, "[Comment] Seen by the counselor")) << page;
}

TEST_F(ReportNotesTest, ALongNotePrintsThreeLinesEndingInDotsAndAWideWordIsBroken) {
  const std::string entry = Inf('A', 2);
  std::string words;
  for (int k = 0; k < 60; ++k) words += "word" + std::to_string(k) + " ";
  // An axt note keeps its name after printing, so the second PutNote below replaces this one
  // instead of adding another.
  PutNote(entry, "axt", {words, std::string(200, 'x')});
  Report(WithHistory({entry}), kFullReportDays, kFullReportTitle);
  std::vector<std::string> noteLines;
  for (const TextRun& run : host.PrintedDocuments().back().pages[0].drawing.texts) {
    // Notes start at x 1500, the place of the type column too, so the text has to be looked at as
    // well.
    if (run.x != 1500 || run.text.find("word") == std::string::npos) continue;
    noteLines.push_back(run.text);
  }
  ASSERT_EQ(noteLines.size(), 3u);
  EXPECT_TRUE(noteLines[0].starts_with("[Comment] word0 word1"));
  EXPECT_TRUE(noteLines[2].ends_with("...")) << noteLines[2];
  for (const std::string& l : noteLines) EXPECT_NE(l.back(), ' ') << "broken at a blank: " << l;
  PutNote(entry, "axt", {std::string(300, 'x')});
  Report(WithHistory({entry}), kFullReportDays, kFullReportTitle);
  Printer& p = s().host->printer();
  // TextWidth measures in the printer's current font, so the font of the report has to be set
  // before its lines can be measured.
  p.Font.name = "times new roman";
  p.Font.size = 12;
  int broken = 0;
  for (const TextRun& run : host.PrintedDocuments().back().pages[0].drawing.texts)
    if (run.x == 1500 && run.text.find("xxx") != std::string::npos && ++broken) {
      // The closing dots are left out of the measure because they are added after the text has
      // been fitted to the line.
      EXPECT_LE(p.TextWidth(run.text.substr(0, run.text.size() - (run.text.ends_with("...") ? 3 : 0))),
                s().core.kvt.PageWidth - 1500)
          << run.text;
    }
  EXPECT_EQ(broken, 2) << "\"[Comment]\" alone, then the word of 300 letters on two lines";
}

TEST_F(ReportNotesTest, ARenamedNoteIsNeverLostWhereverTheRenameStops) {
  const std::string entry = Inf('A', 2);
  const auto prepare = [&] {
    // A txt note left by the round before would block the rename and change what is being tested.
    if (t.Exists(NotePath(entry, "txt"))) s().fs.Kill(NotePath(entry, "txt"));
    PutNote(entry, "nxt", {"Called home"});
  };
  const auto work = [&] {
    // Storing the record is part of the work, so a fault may also strike before the report starts;
    // the note must then still be there as nxt.
    Put(1, WithHistory({entry}));
    StudentOnFile student = ReadStudent(s(), 1);
    s().printing.ReportWindowDays = kFullReportDays;
    PrintDayReport(s(), student, kFullReportTitle);
  };
  std::uint64_t points = 0;
  for (const bool kill : {true, false}) {
    bool reached = true;
    // Each round stops the work one fault point later, until a round meets none. The limit of 50
    // keeps the loop from running on if that never happens.
    for (std::uint64_t n = 1; reached && n < 50; ++n) {
      prepare();
      reached = kill ? EndsAtFaultPoint(n, work) : FailsAtFaultPoint(n, work);
      points += reached ? 1 : 0;
      const bool next = t.Exists(NotePath(entry, "nxt")), kept = t.Exists(NotePath(entry, "txt"));
      // Exactly one of the two names may exist: neither would mean the note is lost, both that it
      // is there twice.
      EXPECT_TRUE(next != kept) << (kill ? "ended" : "failed") << " at " << n;
      EXPECT_EQ(t.Read(NotePath(entry, next ? "nxt" : "txt")), "Called home\r\n");
    }
  }
  // Without a single fault met, the rounds above would have proved nothing.
  EXPECT_GT(points, 0u);
  // A kept note of the same name is never written over.
  prepare();
  // With the txt name taken, the report leaves the older text as it is and the nxt note keeps its
  // own name, so both survive.
  WriteLines(s().fs, NotePath(entry, "txt"), {"Older note"});
  work();
  EXPECT_EQ(t.Read(NotePath(entry, "txt")), "Older note\r\n");
  EXPECT_TRUE(t.Exists(NotePath(entry, "nxt")));
}

}  // namespace
}  // namespace kvt::test
