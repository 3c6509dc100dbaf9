// The checks of "Next" on the posting fixture's school: each failure's
// warning and box, and the rows a slip makes.

#include "entry/lines/NextLine.h"

#include "core/records/StudentFile.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

// The base SetUp runs first, so the names set here are the ones that stand. In the slip test
// below, the codes B, C and D read "Rude", "Fight" and "Phone", which are elements 2, 3 and 4
// counted from zero.
class NextLine : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    s().core.site.InfractionNames = {"Absent", "Late", "Rude", "Fight", "Phone", "Gum", "Skip", "Office"};
    s().core.site.MinorCodes = "TL";
    s().core.site.MinorNames = {"Tardy", "Loud"};
  }
};

// The cell keeps the form that was typed: an ID becomes "[1002] Bob Baker", while a name loses
// only its outer spaces and gains no ID.
TEST_F(NextLine, StudentByIdOrName) {
  EXPECT_EQ(ResolveEntryStudent(s(), "1002").cell, "[1002] Bob Baker");
  EXPECT_EQ(ResolveEntryStudent(s(), "  Cat Cole ").cell, "Cat Cole");
  EXPECT_EQ(ResolveEntryStudent(s(), "[1004] Dan Dunn").cell, "[1004] Dan Dunn");
}

// The entry window finds the typed student for itself: the record screen
// goes on showing its own.
TEST_F(NextLine, AStudentTypedLeavesTheScreensStudent) {
  const StudentOnFile shown = ReadStudent(s(), 1);  // Able Ann
  s().core.CurrentRecordNo = shown.recordNo;
  s().core.CurrentRecord = shown.record;
  ASSERT_EQ(ResolveEntryStudent(s(), "Cat Cole").cell, "Cat Cole");
  EXPECT_EQ(s().core.CurrentRecordNo, shown.recordNo);
  EXPECT_EQ(s().core.CurrentRecord, shown.record);
}

// Each row runs the checks in the order student, staff, codes. A later check runs only if the one
// before it gave a cell, so the problem left in p belongs to the first failure.
TEST_F(NextLine, FailuresSayWhyAndWhere) {
  struct Case {
    const char* student;
    const char* staff;
    const char* codes;
    const char* warning;
    EntryBox box;
  };
  const Case cases[] = {
      {"", "smit", "A", "Missing Student Name", EntryBox::Student},
      {"Able", "smit", "A", "Name Must Contain a Space or be an ID number", EntryBox::Student},
      {"1001", "", "A", "Please enter a valid staff code.", EntryBox::Staff},
      {"1001", "sm-t", "A", "Staff code must be letters only!", EntryBox::Staff},
      // Cut to four it would be smit's.
      {"1001", "smith", "A", "A staff code has at most 4 characters: \"smith\" has 5.", EntryBox::Staff},
      {"1001", "smit", "", "Missing Infraction Code", EntryBox::Codes},
      {"1001", "smit", "Q", "Invalid Infraction Code", EntryBox::Codes},
      {"1001", "smit", "AQB", "Invalid Infraction Code", EntryBox::Codes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    EntryProblem p;
    const StudentCell student = ResolveEntryStudent(s(), c.student);
    p = student.problem;
    if (student.cell) {
      const StaffCell staff = ResolveEntryStaff(s(), c.staff);
      p = staff.problem;
      if (staff.cell) p = CheckSlipCodes(ModeCodes(s()), c.codes).problem;
    }
    EXPECT_EQ(p.warning, c.warning);
    EXPECT_EQ(p.box, c.box);
  }
}

// Typed text is trimmed and lower-cased to match the table, and a short code is filled up to four
// characters.
TEST_F(NextLine, StaffCellIsTheTableCodePadded) {
  EXPECT_EQ(ResolveEntryStaff(s(), "  SMIT  ").cell, "smit");
  s().core.StaffTable = {{"a0", "ab1"}, {"zz", "zzzz"}};
  EXPECT_EQ(ResolveEntryStaff(s(), "ab1").cell, "ab1 ");
}

// In minor mode the warning depends on the place of the bad code: in first place it is called an
// infraction code, after a good first code, as in "tx", a time out code.
TEST_F(NextLine, MinorModeNamesOnlyFurtherCodesTimeOut) {
  s().entry.MinorEntryMode = 1;
  EXPECT_EQ(CheckSlipCodes(ModeCodes(s()), "x").problem.warning, "Invalid Infraction Code");
  EXPECT_EQ(CheckSlipCodes(ModeCodes(s()), "tx").problem.warning, "Invalid Time Out Code");
  EXPECT_EQ(CheckSlipCodes(ModeCodes(s()), "tl").codes, "TL");
}

// The rows follow the order typed, B, D, C, without sorting. The date loses its year in the row,
// and only the first row has student, date and staff, which shows where a slip starts.
TEST_F(NextLine, ThreeCodesMakeAFullLineThenContinuations) {
  const EntryCodes mode = ModeCodes(s());
  const SlipCodes codes = CheckSlipCodes(mode, "bdc");
  ASSERT_TRUE(codes.ok());
  const EntryRows rows = SlipRows(mode, {"09-15-21", "Ann Able", "smit", codes.codes, "", ""});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].date, "09-15");
  EXPECT_EQ(rows[0].student, "Ann Able");
  EXPECT_EQ(rows[0].code + rows[0].description, "BRude");
  EXPECT_EQ(rows[1].code + rows[1].description, "DPhone");
  EXPECT_EQ(rows[2].code + rows[2].description, "CFight");
  EXPECT_TRUE(rows[1].student.empty() && rows[1].date.empty() && rows[1].staff.empty());
}

TEST_F(NextLine, DateBox) {
  EXPECT_TRUE(EntryDateValid(s(), "09-15"));
  EXPECT_TRUE(EntryDateValid(s(), "12-31-21"));
  EXPECT_FALSE(EntryDateValid(s(), "13-40"));
  EXPECT_FALSE(EntryDateValid(s(), ""));
}

}  // namespace
}  // namespace kvt::test
