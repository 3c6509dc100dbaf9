// The student summary: every kind tallied by its own list, counts that
// sort and line up, a direct item past "z" and a staff key past the 180th
// member, the links followed as they stand, the printed document, and the
// window's lists and layout.

#include <gtest/gtest.h>

#include "analysis/ConnectAnalysis.h"
#include "analysis/summary/StudentSummary.h"
#include "analysis/windows/frmStudentSummery.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Builds an entry by fixed places: kind, two-letter key, code, consequence, an "X" and the date.
// SummaryEntry('D', "ab", 'A', '1', 1) gives "DabA1X" followed by yesterday's date code.
std::string SummaryEntry(char kind, const std::string& key, char code, char consequence, int ago) {
  return std::string(1, kind) + key + code + consequence + "X" + Ago(ago);
}

class StudentSummaryTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    SiteTables& site = s().core.site;
    site.InfractionNames = {"Absent", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    site.MinorNames = {"Tardy", "Late"};
    // 30 direct-assignment items: the last four lie past "z".
    site.DirectCodes = "abcdefghijklmnopqrstuvwxyzABCD";
    for (const char c : site.DirectCodes) site.DirectInfractionLines.push_back(std::string(1, c) + "-Item " + c);
    site.ConsequenceTable[1][0] = "Warning";
    site.ConsequenceTable[3][0] = "Detention";
    site.ConsequenceTable[9][0] = "Parent meeting";  // "B"
    // 200 staff members: the one keyed "Z9" stands at row 190.
    for (int k = 0; k < 200; ++k) {
      // Keys run "aa", "ab" and so on, with "ba" at k = 26 and "hr" at k = 199. Row 190 has k =
      // 189 and takes "Z9" instead. "qq" would need k = 432, so it is free to serve as an unknown
      // key.
      const std::string key = k == 189 ? "Z9" : std::string(1, static_cast<char>('a' + k / 26 % 26)) +
                                                   static_cast<char>('a' + k % 26);
      s().core.StaffTable.push_back({key, "t" + std::to_string(k)});
    }
    s().core.StaffTable.push_back({"zz", "zzzz"});
  }
};

TEST_F(StudentSummaryTest, EveryKindIsCountedInItsOwnListAndSorted) {
  // These are "aa" and "ab", whose codes are t0 and t1.
  const std::string s1 = s().core.StaffTable[0].key, s2 = s().core.StaffTable[1].key;
  School({{.name = "Doe John",
           .history = {SummaryEntry('D', s1, 'A', '@', 1), SummaryEntry('M', s1, 'B', ' ', 1), SummaryEntry('M', s1, 'B', ' ', 1),
                       SummaryEntry('D', s2, 'B', '3', 2), SummaryEntry('T', s2, 'L', '.', 3), SummaryEntry('m', s2, 'T', ' ', 3),
                       SummaryEntry('A', "Z9", 'C', 'B', 4), SummaryEntry('A', "Z9", 'C', '3', 5), SummaryEntry('A', "qq", 'a', '3', 6),
                       SummaryEntry('C', s1, '2', '.', 7), SummaryEntry('D', s1, 'X', '1', 8), "EXTE0002"}}});
  // Linked as it stands, although newer than the entry before the link.
  Extension(2, {SummaryEntry('D', s1, 'A', '1', -3)});
  const StudentRecord r = OnFile(1);
  // TallyStudent does the counting and SummaryListsOf turns the counts into sorted lines, so a
  // wrong number and a wrong text have different places to look for.
  const SummaryLists l = SummaryListsOf(s(), r, TallyStudent(s(), r));
  EXPECT_EQ(l.name, "John Doe");
  EXPECT_EQ(l.infractions, (Lines{"  3 Bravo", "  2 Alpha"})) << "a code not in the list counts nowhere";
  ASSERT_TRUE(l.showMinors);
  EXPECT_EQ(l.minors, (Lines{"  1 Tardy", "  1 Late"}));
  ASSERT_TRUE(l.showDirects);
  // 'C' follows the 26 small letters, 'A' and 'B', which makes it the 29th code. Its two entries
  // must not be lost for lying past "z".
  EXPECT_EQ(l.directs, (Lines{"  2  Item C", "  1  Item a"})) << "item 29 of the list is counted";
  // Step 3 comes from one D and two A entries. Step 1 comes from two entries with '1' and the one
  // with '@', which counts as step 1 too. The entry with code 'X' is among them, although it is
  // missing from the infractions.
  EXPECT_EQ(l.consequences, (Lines{"  3 [step 3] Detention", "  3 [step 1] Warning", "  1 [admin.] Parent meeting"}))
      << "equal counts in descending text order";
  // t1 has three entries, D, T and m, but counts 2, since a slip counts once however many boxes
  // were checked. Codes are padded to four places, so "t1" ends in two blanks.
  EXPECT_EQ(l.staff, (Lines{"  3 t0  ", "  2 t189", "  2 t1  ", "  1 !qq!"}))
      << "once per slip, the 190th member by its code, an unknown key marked";
}

TEST_F(StudentSummaryTest, ConsequencesOfMinorsCountOnlyUnderTheWordSet) {
  School({{.name = "Doe John", .history = {SummaryEntry('T', "ab", 'T', '2', 1)}}});
  s().core.site.ConsequenceTable[2][0] = "Lunch";
  const StudentRecord r = OnFile(1);
  EXPECT_TRUE(SummaryListsOf(s(), r, TallyStudent(s(), r)).consequences.empty());
  // The same student is tallied twice, and this flag alone decides whether the '2' on a T entry
  // counts as a consequence.
  s().core.sharing.ModSetActive = true;
  EXPECT_EQ(SummaryListsOf(s(), r, TallyStudent(s(), r)).consequences, (Lines{"  1 [step 2] Lunch"}));
}

// Padding to three places makes the order of the texts agree with the order of the numbers up to
// 999: " 10" sorts above "  7". Longer counts take more room and are not cut.
TEST_F(StudentSummaryTest, CountsKeepTheirWidthAndALargerCountAllItsDigits) {
  const struct {
    long count;
    const char* text;
  } cases[] = {{7, "  7"}, {10, " 10"}, {100, "100"}, {1234, "1234"}};
  for (const auto& c : cases) EXPECT_EQ(SummaryCount(c.count), c.text);
}

TEST_F(StudentSummaryTest, TheLoopOfAChainEndsTheWalk) {
  School({{.name = "Doe John", .history = {Inf('A', 1), "EXTE0002"}}});
  Extension(2, {Inf('A', 2), "EXTE0003"});
  // The chain runs 1, 2, 3 and back to 2, so the loop does not touch the first record. Each record
  // is counted once, which gives 3.
  Extension(3, {Inf('A', 3), "EXTE0002"});
  const StudentRecord r = OnFile(1);
  EXPECT_EQ(SummaryListsOf(s(), r, TallyStudent(s(), r)).infractions, (Lines{"  3 Alpha"}));
}

TEST_F(StudentSummaryTest, PrintIsOneDocumentOfTheShownLists) {
  School({{.name = "Doe John", .history = {SummaryEntry('D', "ab", 'A', '1', 1)}}});
  // Replaces the 200 members, so the key "ab" now prints as "smi" and not as t1.
  s().core.StaffTable = {{"ab", "smi"}, {"zz", "zzzz"}};
  EXPECT_TRUE(PrintSummaryOf(s(), ReadStudent(s(), 1)));
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  const std::string page = DumpPage(docs[0].pages[0].drawing);
  std::size_t at = 0;
  for (const char* text : {"|Individual Student Summary|", "|John Doe|", "|Infractions [includes multiple checks",
                           "|  1 Alpha|", "|Consequences|", "|  1 [step 1] Warning|", "|Staff [counted once per slip]|",
                           "|  1 smi |"}) {
    // Each search starts where the last text was found, so the loop checks the order on the page
    // as well as the presence of the texts.
    const std::size_t found = page.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << "\n" << page;
    at = found;
  }
  EXPECT_EQ(page.find("Administrative Assignments"), std::string::npos) << "no such entries, no heading";
}

class StudentSummaryWindowTest : public StudentSummaryTest {
 protected:
  void SetUp() override {
    StudentSummaryTest::SetUp();
    t.AttachScreen();
    ConnectAnalysis(s());
  }
  // The windows are released here, while the program state and the screen they were opened on
  // still exist.
  void TearDown() override { s().forms.reset(); }
  // The reference belongs to the forms of the state and is good only until TearDown.
  frmStudentSummery& Open(std::uint32_t n) {
    OpenWindow(s(), s().ports.analysis.studentSummary, ReadStudent(s(), n));
    return s().forms->Get<frmStudentSummery>();
  }
};

TEST_F(StudentSummaryWindowTest, WithoutMinorsOrDirectsTheConsequencesFollowTheInfractions) {
  School({{.name = "Doe John", .history = {Inf('A', 1), Inf('B', 2)}}});
  frmStudentSummery& w = Open(1);
  EXPECT_EQ(w.Caption(), "Summary for John Doe");
  EXPECT_FALSE(w.SummeryMinorsList.Visible());
  EXPECT_FALSE(w.MinorsLabel.Visible());
  EXPECT_FALSE(w.AdminsLabel.Visible());
  EXPECT_EQ(w.SummeryInfractionList.Height(), 2 * 260);
  // The first list starts at 960 and has two lines of 260; one more line is left free, so the
  // consequences start at 960 + 520 + 260 = 1740. Their label stands 220 higher, at 1520.
  EXPECT_EQ(w.SummeryConsequenceList.Top(), 960 + 2 * 260 + 260);
  EXPECT_EQ(w.ConsequenceLabel.Top(), w.SummeryConsequenceList.Top() - 220);
}

TEST_F(StudentSummaryWindowTest, ALongHistoryShortensTheTallestListUntilItFits) {
  std::vector<std::string> history;
  for (const char c : std::string("ABCDEF")) history.push_back(Inf(c, 1));
  // Fourteen different items make 14 lines, 3640 high at full length. With six infractions above
  // them and the same gaps as in the short layout, the consequences would start at 6680, already
  // below the limit of 6550 checked here.
  for (int k = 0; k < 14; ++k) history.push_back(SummaryEntry('A', "ab", s().core.site.DirectCodes[static_cast<std::size_t>(k)], '3', 2));
  School({{.name = "Doe John", .history = history}});
  frmStudentSummery& w = Open(1);
  ASSERT_TRUE(w.SummeryAdmin.Visible());
  EXPECT_LT(w.SummeryAdmin.Height(), 14 * 260) << "the tallest list lost lines";
  // Only the height shrinks; all 14 items stay in the list.
  EXPECT_EQ(w.SummeryAdmin.ListCount(), 14);
  EXPECT_LE(w.SummeryConsequenceList.Top() + w.SummeryConsequenceList.Height() + 260, 6810 - 260);
}

TEST_F(StudentSummaryWindowTest, TheMemberListsPrintingLeavesAnOpenSummaryAsItWas) {
  School({{.name = "Doe John", .history = {Inf('A', 1)}}, {.name = "Roe Ann", .history = {Inf('B', 1)}}});
  frmStudentSummery& w = Open(1);
  // Prints record 2 while the window shows record 1. The caption must not change, as the window
  // still belongs to the first student.
  EXPECT_TRUE(OpenWindowOr(s(), s().ports.analysis.printStudentSummary, false, ReadStudent(s(), 2)));
  EXPECT_EQ(w.Caption(), "Summary for John Doe");
  EXPECT_EQ(s().core.CurrentRecordNo, 0u) << "the print is given its student: the buffer is not its source";
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_NE(DumpPage(docs[0].pages[0].drawing).find("|Ann Roe|"), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
