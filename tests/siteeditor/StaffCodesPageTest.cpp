// The staff-code page: codes added with their keys, marked exempt, their
// entries reassigned across both record files, removed, and printed.

#include "siteeditor/staff/StaffCodesPage.h"

#include <gtest/gtest.h>

#include <set>

#include "core/lookup/StaffLookup.h"
#include "core/records/OpenFiles.h"
#include "core/settings/StaffFile.h"
#include "platform/print/PageDump.h"
#include "platform/text/ByteText.h"
#include "siteeditor/staff/StaffCodes.h"
#include "tests/siteeditor/SiteEditorFixture.h"
#include "tests/siteeditor/StaffFixture.h"

namespace kvt::test {
namespace {

// Works the staff-code page through its list, buttons and input box over a small school on the
// test disk, then compares teacher.dat, both record files and the StaffTable in memory.
// Reassigning takes two clicks of cmdReassign: the first opens the choice of a target, the second
// asks and carries it out, while cmdRemoveStaff starts the same path with the target already set.
// The record files to expect come from a second school written with its keys already mapped by
// this function, so a reassignment is compared byte for byte.
std::string AbGoesTo(const std::string& key, const std::string& to) { return key == "ab" ? to : key; }

class StaffCodesPageTest : public SiteEditorTest {
 protected:
  // The order matters: the files must exist before they are opened, and the students are counted
  // from the open files. The table comes from the teacher.dat just written, so a test that writes
  // its own must see it loaded again.
  StaffCodesPageTest() {
    s().startup.StartUpLogOn = false;
    WriteStaffSchool(ts);
    ts.OpenDataFiles();
    CountStudents(s());
    LoadStaffTable(s());
  }
  StaffCodesPage& Page() {
    frmSiteEditor& w = Open();
    w.tabSiteData.UserChooseTab(kStaffCodesTab);
    return w.staffCodesPage();
  }
  static std::vector<std::string> Items(const StaffCodesPage& p) {
    std::vector<std::string> items;
    for (int k = 0; k < p.staffList.ListCount(); ++k) items.push_back(p.staffList.List(k));
    return items;
  }
  // Takes the row exactly as listed, mark included: "jon*" and not "jon". A missing row is
  // reported, but the test runs on.
  static void Pick(StaffCodesPage& p, const std::string& item) {
    for (int k = 0; k < p.staffList.ListCount(); ++k)
      if (p.staffList.List(k) == item) return p.staffList.UserClickItem(k);
    ADD_FAILURE() << item << " is not listed";
  }
  // The two record files as a school written with "ab" given to `to`.
  static std::pair<std::string, std::string> SchoolWithAbAs(const std::string& to) {
    // A state of its own keeps these files apart from the school under test.
    TestState other;
    WriteStaffSchool(other, [&](const std::string& k) { return AbGoesTo(k, to); });
    return {other.Read("maindata.dat"), other.Read("extend.dat")};
  }
  std::pair<std::string, std::string> RecordFiles() { return {ts.Read("maindata.dat"), ts.Read("extend.dat")}; }
  std::string LastMessage() { return host.Messages().empty() ? "" : host.Messages().back().request.prompt; }
};

TEST_F(StaffCodesPageTest, ListsEachCodeFromItsThirdCharacterWithItsMark) {
  StaffCodesPage& p = Page();
  // Six lines give five rows: "aasmi" is key "aa" and code "smi", and the closing "zzzzzz" is not
  // listed.
  EXPECT_EQ(Items(p), (std::vector<std::string>{"smi", "jon*", "none", "offi*", "rmvd"}));
  EXPECT_EQ(p.staffCount.Caption(), "5");
  EXPECT_EQ(s().forms->Get<frmSiteEditor>().Caption(), "KVT Site Data Editor - Edit Staff Codes");
  // The box stays disabled until a code is picked, since there is nothing yet to mark.
  EXPECT_FALSE(p.chkExempt.Enabled());
  Pick(p, "jon*");
  EXPECT_EQ(p.Prompt.Caption(), "jon*");
  EXPECT_EQ(p.chkExempt.Value(), ui::kChecked);
  EXPECT_TRUE(p.cmdReassign.Enabled());
}

TEST_F(StaffCodesPageTest, AddedCodesGetTheNextKeyOfTheirLetterOrAreRefused) {
  struct Case {
    const char* typed;
    const char* line;     // the new line of teacher.dat, "" for none
    const char* message;  // part of what the user is told, "" for nothing
  };
  // The rows build on each other, so their order counts: Kim takes k0, kate k1, Kendall k2 and k9
  // k3. By the last row "kenda", cut to four, is "kend", which Kendall already holds.
  const Case cases[] = {
      {"Kim", "k0kim ", ""},
      {"kate", "k1kate", ""},
      {"Kendall", "k2kend", ""},  // cut to four
      {"k9", "k3k9  ", ""},       // digits are taken
      {"o'neil", "", "o'neil contains an illegal character, please use only letters of the alphabet."},
      {"JON", "", "JON is already in your list of staff codes."},  // listed with its "*"
      {"kenda", "", "kenda is already in your list of staff codes."},
  };
  StaffCodesPage& p = Page();
  std::vector<std::string> before = ts.Lines("teacher.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.AnswerInput(c.typed, "Staff codes may contain only letters");
    // Both answers are queued before the click, and a message only where a refusal is expected; an
    // accepted code must raise none.
    if (*c.message) host.AnswerMessage(ui::MsgResult::OK, c.message);
    p.Command5.UserClick();
    EXPECT_EQ(host.PendingAnswers(), 0u);
    const std::vector<std::string> now = ts.Lines("teacher.dat");
    if (!*c.line) {
      EXPECT_EQ(now, before);
      continue;
    }
    // One line more and no other size: an addition may neither replace a line nor push "zzzzzz"
    // from the end.
    ASSERT_EQ(now.size(), before.size() + 1);
    EXPECT_NE(std::find(now.begin(), now.end(), c.line), now.end());
    EXPECT_EQ(now.back(), "zzzzzz");
    EXPECT_EQ(p.Prompt.Caption(), RTrim(std::string(c.line).substr(2)));  // selected
    // The table is asked with the padded code: for "k0kim " the code is "kim " and the key "k0".
    EXPECT_EQ(StaffKeyOfCode(s().core.StaffTable, std::string(c.line).substr(2)), std::string(c.line).substr(0, 2));
    before = now;
  }
  // Five codes at the start and four accepted make nine.
  EXPECT_EQ(p.staffCount.Caption(), "9");
  host.CancelInput();
  p.Command5.UserClick();
  EXPECT_EQ(ts.Lines("teacher.dat"), before);
}

TEST_F(StaffCodesPageTest, ALetterWithEveryKeyTakenIsRefusedWithAMessage) {
  std::string lines;
  // The second character of a key is a digit or a letter, so one letter has 36 keys. This writes
  // them all, from "q0q0" to "qzqz".
  for (const char c : std::string("0123456789abcdefghijklmnopqrstuvwxyz")) lines += std::string("q") + c + "q" + c + "\r\n";
  ts.Write("teacher.dat", lines + "zzzzzz\r\n");
  // The constructor loaded the fixture's codes, so the table must be read again from the full
  // file.
  LoadStaffTable(s());
  StaffCodesPage& p = Page();
  host.AnswerInput("quin");
  host.AnswerMessage(ui::MsgResult::OK, "every key of that letter is taken");
  p.Command5.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_EQ(ts.Read("teacher.dat"), lines + "zzzzzz\r\n");
}

TEST_F(StaffCodesPageTest, ExemptRewritesTheLineWithoutPaddingAndReloadsTheTable) {
  StaffCodesPage& p = Page();
  Pick(p, "jon*");
  p.chkExempt.UserClick();
  // The line shrinks to five characters, while the table still gives the code padded to four, "jon
  // ".
  EXPECT_EQ(ts.Lines("teacher.dat")[1], "abjon");
  EXPECT_EQ(p.Prompt.Caption(), "jon");
  EXPECT_EQ(p.chkExempt.Value(), ui::kUnchecked);
  EXPECT_EQ(StaffCodeOfKey(s().core.StaffTable, "ab"), "jon ");
  host.AnswerInput("jo");
  p.Command5.UserClick();
  const std::vector<std::string> added = ts.Lines("teacher.dat");
  // The new key starts with the letter of the code, and j0 is free because jon's own key is "ab".
  EXPECT_NE(std::find(added.begin(), added.end(), "j0jo  "), added.end());
  // The added code is the selected one, so this click marks jo. The padding goes before the star
  // is put on: "j0jo  " becomes "j0jo*" and not "j0jo  *".
  p.chkExempt.UserClick();
  const std::vector<std::string> marked = ts.Lines("teacher.dat");
  EXPECT_NE(std::find(marked.begin(), marked.end(), "j0jo*"), marked.end());
  EXPECT_EQ(p.Prompt.Caption(), "jo*");
}

TEST_F(StaffCodesPageTest, ReassignGivesEveryEntryRollAndAdvisorKeyToTheTarget) {
  const auto expected = SchoolWithAbAs("aa");
  // If the two schools were alike from the start, the comparison after the reassignment would pass
  // without any work done.
  ASSERT_NE(RecordFiles(), expected);
  StaffCodesPage& p = Page();
  Pick(p, "jon*");
  // This first click changes no file; it turns the next pick in the list into the choice of a
  // target.
  p.cmdReassign.UserClick();
  EXPECT_TRUE(p.guide.Visible());
  EXPECT_TRUE(p.StaffWarning.Visible());
  EXPECT_EQ(p.oldStaff.Caption(), "jon->");
  EXPECT_EQ(p.newStaff.Caption(), "?");
  Pick(p, "smi");
  EXPECT_EQ(p.newStaff.Caption(), "smi");
  EXPECT_EQ(p.Prompt.Caption(), "jon*");  // picking a target leaves the source
  host.AnswerMessage(ui::MsgResult::OK, "Change all of jon*'s entries to smi");
  p.cmdReassign.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_EQ(RecordFiles(), expected);
  EXPECT_EQ(ts.Read("teacher.dat"), kStaffFixtureTeachers);  // jon stays listed
  EXPECT_FALSE(p.guide.Visible());
  EXPECT_EQ(p.newStaff.Caption(), "");
  // No student record stays current once the record files have been rewritten.
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
}

TEST_F(StaffCodesPageTest, NoTargetPickedOrTheQuestionCancelledChangesNothing) {
  const auto before = RecordFiles();
  StaffCodesPage& p = Page();
  Pick(p, "jon*");
  p.cmdReassign.UserClick();
  // The question comes before the check for a target, so it is asked with "?" in the target's
  // place, and OK then leads only to the request to select one.
  host.AnswerMessage(ui::MsgResult::OK, "Change all of jon*'s entries to ?");
  host.AnswerMessage(ui::MsgResult::OK, "Select the staff code that takes over jon's entries");
  p.cmdReassign.UserClick();
  EXPECT_EQ(RecordFiles(), before);
  Pick(p, "smi");
  host.AnswerMessage(ui::MsgResult::Cancel, "Change all of jon*'s entries to smi");
  p.cmdReassign.UserClick();
  EXPECT_EQ(RecordFiles(), before);
  EXPECT_EQ(p.newStaff.Caption(), "smi");  // kept: the next Reassign asks again
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(StaffCodesPageTest, RemoveGivesTheEntriesToRmvdThenDropsTheCode) {
  const auto expected = SchoolWithAbAs("r1");
  StaffCodesPage& p = Page();
  Pick(p, "jon*");
  p.cmdRemoveStaff.UserClick();
  // The target is set to rmvd, key "r1", without a pick, so the next click of cmdReassign goes
  // straight to the question.
  EXPECT_EQ(p.newStaff.Caption(), "rmvd");
  EXPECT_EQ(p.oldStaff.Caption(), "jon->");
  EXPECT_TRUE(p.cmdCancelRemove.Visible());
  host.AnswerMessage(ui::MsgResult::OK, "Change all of jon*'s entries to rmvd");
  // Dropping the code is confirmed after the entries are dealt with. The other way round, a
  // refusal or failure could leave entries whose key is no longer in teacher.dat.
  host.AnswerMessage(ui::MsgResult::OK, "Remove staff code: jon");
  p.cmdReassign.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_EQ(RecordFiles(), expected);
  EXPECT_EQ(ts.Read("teacher.dat"), "aasmi\r\nn1none\r\no1offi*\r\nr1rmvd\r\nzzzzzz\r\n");
  EXPECT_EQ(Items(p), (std::vector<std::string>{"smi", "none", "offi*", "rmvd"}));
  EXPECT_EQ(StaffKeyOfCode(s().core.StaffTable, "jon"), std::nullopt);
  EXPECT_FALSE(p.cmdCancelRemove.Visible());
}

TEST_F(StaffCodesPageTest, WhileAnotherYearIsShownNothingIsReassignedOrRemoved) {
  const auto before = RecordFiles();
  // Set before the page opens. The page still lets the removal be started and confirmed, and
  // refuses only when the entries would be changed.
  s().core.RecordBufferReadOnly = true;
  StaffCodesPage& p = Page();
  Pick(p, "jon*");
  p.cmdRemoveStaff.UserClick();
  host.AnswerMessage(ui::MsgResult::OK, "Change all of jon*'s entries to rmvd");
  host.AnswerMessage(ui::MsgResult::OK, "open for viewing only");
  p.cmdReassign.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_EQ(RecordFiles(), before);
  EXPECT_EQ(ts.Read("teacher.dat"), kStaffFixtureTeachers);
  EXPECT_TRUE(p.cmdCancelRemove.Visible());  // the removal is still offered
}

TEST_F(StaffCodesPageTest, SpecialCodesAreNeverRemoved) {
  StaffCodesPage& p = Page();
  for (const char* special : {"none", "offi*", "rmvd"}) {
    SCOPED_TRACE(special);
    const int beeps = host.Beeps();
    // Each refusal leaves cmdRemoveStaff disabled, yet the next special code must get its own
    // warning and beep.
    Pick(p, special);
    p.cmdRemoveStaff.UserClick();
    EXPECT_TRUE(p.Warning.Visible());
    EXPECT_EQ(p.Warning.Text(),
              "\"" + StaffCodeOfItem(special) + "\" has special meaning to the KVT software. It cannot be deleted.");
    EXPECT_FALSE(p.cmdRemoveStaff.Enabled());
    EXPECT_FALSE(p.guide.Visible());
    EXPECT_EQ(host.Beeps(), beeps + 1);
  }
  EXPECT_EQ(ts.Read("teacher.dat"), kStaffFixtureTeachers);
}

// Each code's column (by its left edge) in the printed list.
std::map<int, int> PrintedColumns(const std::string& dump, const std::set<std::string>& codes) {
  // Counts the listed codes by left edge. A text line of the dump starts with "T " and the edge,
  // where stoi stops at the first character that is no digit, and has its text between bars; the
  // length taken leaves out the closing bar. Headings drop out because they are not in codes.
  std::map<int, int> columns;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    const std::size_t bar = line.find('|');
    if (!line.starts_with("T ") || bar == std::string::npos) continue;
    const std::string text = line.substr(bar + 1, line.size() - bar - 2);
    if (codes.count(text)) ++columns[std::stoi(line.substr(2))];
  }
  return columns;
}

TEST_F(StaffCodesPageTest, ThePrintedListFillsUpToFiveColumnsFromTheTop) {
  for (const int count : {57, 10}) {
    SCOPED_TRACE(count);
    std::string lines;
    std::set<std::string> codes;
    for (int k = 0; k < count; ++k) {
      // Adding 100 and cutting the first digit keeps two digits: 7 gives "107", then "07", so the
      // code is "c07".
      const std::string code = "c" + std::to_string(100 + k).substr(1);
      codes.insert(code);
      // With 57 rows the keys start over after 36, so row 36 has key "c0" like row 0. The codes
      // stay distinct, and the printout is counted by code.
      lines += std::string("c") + "0123456789abcdefghijklmnopqrstuvwxyz"[k % 36] + code + "\r\n";
    }
    ts.Write("teacher.dat", lines + "zzzzzz\r\n");
    // The host keeps the documents of earlier passes, so the new one is found by the growth of the
    // list.
    const std::size_t printed = host.PrintedDocuments().size();
    frmSiteEditor& w = Open();
    w.tabSiteData.UserChooseTab(kStaffCodesTab);
    w.cmdPrintForm.UserClick();
    ASSERT_EQ(host.PrintedDocuments().size(), printed + 1);
    const std::string dump = DumpPage(host.PrintedDocuments().back().pages[0].drawing);
    EXPECT_NE(dump.find("|" + std::to_string(count) + " Current Active Teacher Codes|"), std::string::npos);
    EXPECT_NE(dump.find("|printed on " + s().core.dt + "|"), std::string::npos);
    // A column takes 12 codes before the next begins: 57 is four full columns, 48, and 9 in the
    // fifth, while 10 stay in the first.
    const std::map<int, int> expected =
        count == 57 ? std::map<int, int>{{1000, 12}, {2000, 12}, {3000, 12}, {4000, 12}, {5000, 9}} : std::map<int, int>{{1000, 10}};
    EXPECT_EQ(PrintedColumns(dump, codes), expected);
    // Closes this pass's editor, so that the next count is printed from a newly opened page.
    w.Command1.UserClick();
  }
}

}  // namespace
}  // namespace kvt::test
