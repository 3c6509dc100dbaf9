// Student reports: the entries a report walks, their columns, the notes
// and their print options, the heading's variants and whole pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/ExtensionRecord.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "printing/reports/ReportEntries.h"
#include "printing/reports/ReportNotes.h"
#include "printing/reports/StudentReport.h"
#include "recordscreen/notes/NoteFiles.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

class StudentReportTest : public PrintingTest {
 protected:
  StudentReportTest() {
    s().core.School = "Hill School";
    s().core.site.InfractionNames = {"", "Late to class", "Fighting"};
  }

  headless::HeadlessHost& host = t.host();

  void Extension(std::uint32_t n, const std::vector<std::string>& entries) {
    std::string slots;
    for (const std::string& e : entries) slots += HistoryEntry(e).Text();
    slots.resize(kExtensionSlots * HistoryEntry::kWidth, '/');
    s().core.extendFile.Write(n, ExtensionRecord::Make(slots, "Smith Anna").Bytes());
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
    Put(1, r);
    ReadCurrentRecord(s(), 1);
    s().printing.ReportWindowDays = days;
    const std::size_t before = host.PrintedDocuments().size();
    PrintDayReport(s(), title);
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
  Extension(3, {Inf('A', 2), Link(4)});
  Extension(4, {Inf('B', 25)});
  // A loop: 5 -> 6 -> 5.
  Extension(5, {Inf('A', 30), Link(6)});
  Extension(6, {Inf('B', 31), Link(5)});
  const auto ages = [](std::initializer_list<int> days) {
    std::vector<std::string> out;
    for (const int d : days) out.push_back(Inf('A', d));
    return out;
  };
  ReportWalkOptions full;
  ReportWalkOptions showAll;
  showAll.showAll = true;
  const auto window = [](long days) {
    ReportWalkOptions o;
    o.windowDays = days;
    return o;
  };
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
  const StudentRecord r = RecordBuilder().History({Inf('A', 13), Inf('A', 14, '@'), Inf('A', 6, '@')}).Build();
  std::vector<bool> bold;
  for (const ReportEntry& e : ListReportEntries(s(), r, o).entries) bold.push_back(e.bold);
  EXPECT_EQ(bold, (std::vector<bool>{true, false, true})) << "DaysInWindow 14, NonProgDays 7";
  o.current = false;
  bold.clear();
  for (const ReportEntry& e : ListReportEntries(s(), r, o).entries) bold.push_back(e.bold);
  EXPECT_EQ(bold, (std::vector<bool>{false, false, false}));
}

TEST_F(StudentReportTest, EachKindFillsItsColumns) {
  SiteTables& site = s().core.site;
  site.MinorCodes = "0Q";
  site.MinorDemerits = "02";
  site.MinorWord = "Tardy";
  site.ConsequenceTable[3][0] = "Saturday School";
  site.ConsequenceTable[0][0] = "free";
  s().core.kvt.ContactKinds[1] = "Phone call";
  site.DirectCodes = "A";
  site.DirectInfractionLines = {"A Skipped detention"};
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
    if (c.entry != "Qab1..") EXPECT_EQ(got.date, c.entry.starts_with("M") ? "     " : d) << c.entry;
    if (!c.description.empty()) EXPECT_EQ(got.description, c.description) << c.entry;
    EXPECT_EQ(got.right, c.right) << c.entry;
  }
  const HistoryEntry late("DabAxX" + Ago(1));
  const std::vector<std::string> tnl{std::string(late.Text()) + "\t10:15\tGym"};
  EXPECT_EQ(ReportColumnsOf(s(), late, tnl).description, "10:15-Gym-Late to class");
}

TEST_F(StudentReportTest, ANoteExtensionDecidesPrintingAndRenaming) {
  struct Case {
    const char* ext;
    bool always, bold, print;
    const char* renamed;  // "" stays
  };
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
  const auto chars = [](const std::string& t) { return static_cast<double>(t.size()); };
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three four", {"one two", "three four"}},
      {"aaaa bbbb cccc dddd eeee ffff", {"aaaa bbbb", "cccc dddd", "eeee ffff"}},
      {"aaaa bbbb cccc dddd eeee ffff gggg", {"aaaa bbbb", "cccc dddd", "eeee ffff..."}},
      {"abcdefghijklmnopqrstuv", {"abcdefghij", "klmnopqrst", "uv"}},
      {"ab abcdefghijklmnop", {"ab", "abcdefghij", "klmnop"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapNoteText(c.text, 10, chars, 3), c.lines) << c.text;
  EXPECT_EQ(JoinNoteLines({"end of", "line", "", " next"}), "end of line next");
}

}  // namespace
}  // namespace kvt::test
