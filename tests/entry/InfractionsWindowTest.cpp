// The entry window headless on the small school: a batch typed by keys
// alone, what a failed "Next" shows and leaves, the date keys, "Delete"
// taking a slip back into the boxes, and "Done" posting the grid.

#include "entry/windows/frmInfractions.h"

#include <gtest/gtest.h>

#include "entry/ConnectEntry.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

class InfractionsWindow : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    t.AttachScreen();
    ConnectEntry(s());
    s().startup.MinorEntryMode = 0;
    core().site.InfractionNames = {"Absent", "Talking", "Late", "Rude", "Fight", "Phone", "Weapon", "Office"};
    ShowInfractions(s());
  }
  frmInfractions& w() { return s().forms->Get<frmInfractions>(); }
  // Keys go where the focus is, as a user's would.
  void Keys(const std::string& keys) {
    ui::Control* at = w().ActiveControl();
    ASSERT_NE(at, nullptr);
    at->UserType(keys);
  }
  void Slip(const std::string& student, const std::string& staff, const std::string& codes) {
    Keys(student + "{Tab}");
    Keys(staff + "{Tab}");
    Keys(codes + "{Enter}");
  }
  std::string Cell(int r, int c) { return w().InfractionGrid.Cell(r, c); }
};

TEST_F(InfractionsWindow, ABatchTypedByKeysAloneIsPostedByDone) {
  EXPECT_EQ(w().TextDate.Text(), "09-15");
  EXPECT_EQ(w().ActiveControl(), &w().StuName);
  Slip("1001", "smit", "bc");
  EXPECT_EQ(w().ActiveControl(), &w().StuName);
  EXPECT_EQ(w().StuName.BackColor(), kEntryHighlight);
  // PageDown steps the date back a day from the student box.
  Keys("{PgDn}");
  EXPECT_EQ(w().TextDate.Text(), "09-14");
  // The first key replaces the text left from the line before.
  Slip("Bob Baker", "smit", "a");
  EXPECT_EQ(Cell(0, 0), "09-14");
  EXPECT_EQ(Cell(0, 1), "Bob Baker");
  EXPECT_EQ(Cell(0, 2), "smit");
  EXPECT_EQ(Cell(0, 3), "A");
  EXPECT_EQ(Cell(1, 1), "[1001] Ann Able");
  EXPECT_EQ(Cell(1, 3), "B");
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_EQ(Cell(2, 3), "C");
  EXPECT_EQ(w().counter.Caption(), "3");
  for (int i = 0; i < 20 && w().ActiveControl() != &w().cmdDone; ++i) Keys("{Tab}");
  ASSERT_EQ(w().ActiveControl(), &w().cmdDone);
  Keys("{Enter}");
  EXPECT_FALSE(w().Loaded());
  ASSERT_EQ(Slots(1).size(), 2u);
  EXPECT_EQ(Slots(1)[0].substr(6, 2), Ago(0));
  ASSERT_EQ(Slots(2).size(), 1u);
  EXPECT_EQ(Slots(2)[0].substr(6, 2), Ago(1));
  const std::vector<std::string> files = s().fs.List("Entered Infractions\\*.txt");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(t.Lines("Entered Infractions\\" + files[0]),
            (std::vector<std::string>{"09-14\tBob Baker\tsmit\tA\tTalking", "09-15\t[1001] Ann Able\tsmit\tB\tLate",
                                      "\t\t\tC\tRude"}));
}

TEST_F(InfractionsWindow, AFailedNextWarnsHighlightsItsBoxAndAddsNoRow) {
  struct Row {
    const char* student;
    const char* staff;
    const char* codes;
    const char* date;
    const char* warning;
    const char* box;
    bool beep;
  };
  const Row rows[] = {
      {"", "smit", "A", "09-15", "Missing Student Name", "StuName", true},
      {"Nobody", "smit", "A", "09-15", "Name Must Contain a Space or be an ID number", "StuName", true},
      {"1001", "", "A", "09-15", "Please enter a valid staff code.", "StaffCode", false},
      {"1001", "sm-t", "A", "09-15", "Staff code must be letters only!", "StaffCode", false},
      {"1001", "smit", "", "09-15", "Missing Infraction Code", "InfractCode", true},
      {"1001", "smit", "AQB", "09-15", "Invalid Infraction Code", "InfractCode", true},
      {"1001", "smit", "A", "2021-", "Invalid Date - Please try again", "TextDate", false},
  };
  for (const Row& row : rows) {
    w().StuName.SetText(row.student);
    w().StaffCode.SetText(row.staff);
    w().InfractCode.SetText(row.codes);
    w().TextDate.SetText(row.date);
    const int beeps = host.Beeps();
    w().Command1.UserClick();
    const ui::TextBox& box = *w().FindAs<ui::TextBox>(row.box);
    EXPECT_EQ(w().warning.Caption(), row.warning) << row.warning;
    EXPECT_TRUE(w().warning.Visible()) << row.warning;
    EXPECT_EQ(w().ActiveControl(), &box) << row.warning;
    EXPECT_EQ(box.BackColor(), kEntryHighlight) << row.warning;
    EXPECT_EQ(host.Beeps() > beeps, row.beep) << row.warning;
    EXPECT_EQ(Cell(0, 3), "") << row.warning << ": a row was added";
    EXPECT_EQ(w().counter.Caption(), "1") << row.warning;
  }
}

TEST_F(InfractionsWindow, DeleteTakesTheSlipBackIntoTheBoxes) {
  Slip("1001", "smit", "bc");
  Slip("1002", "smit", "a");
  w().InfractionGrid.UserClickCell(2, 1);
  EXPECT_TRUE(w().Delete.Enabled());
  w().Delete.UserClick();
  EXPECT_EQ(w().StuName.Text(), "[1001] Ann Able");
  EXPECT_EQ(w().StaffCode.Text(), "smit");
  EXPECT_EQ(w().InfractCode.Text(), "BC");
  EXPECT_EQ(Cell(0, 1), "[1002] Bob Baker");
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(w().InfractionGrid.Rows(), kEntryGridStartRows);
  EXPECT_EQ(w().counter.Caption(), "2");
  EXPECT_FALSE(w().Delete.Enabled());
  // Added again as it was.
  w().Command1.UserClick();
  EXPECT_EQ(Cell(0, 1), "[1001] Ann Able");
  EXPECT_EQ(Cell(1, 3), "C");
}

TEST_F(InfractionsWindow, ChangeAllPutsTheDateBoxsDateOnEverySlip) {
  Slip("1001", "smit", "bc");
  Slip("1002", "smit", "a");
  EXPECT_FALSE(w().Check1.Visible());
  w().TextDate.UserSetValue("09-10");
  ASSERT_TRUE(w().Check1.Visible());
  w().Check1.UserClick();
  EXPECT_EQ(Cell(0, 0), "09-10");
  EXPECT_EQ(Cell(1, 0), "09-10");
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_FALSE(w().Check1.Visible());
}

TEST_F(InfractionsWindow, CancelAsksOnlyWhenSlipsWouldBeLost) {
  w().Command3.UserClick();
  EXPECT_FALSE(w().Loaded());
  ShowInfractions(s());
  Slip("1001", "smit", "a");
  host.AnswerMessage(ui::MsgResult::No, "will not be added");
  w().Command3.UserClick();
  EXPECT_TRUE(w().Loaded());
  host.AnswerMessage(ui::MsgResult::Yes, "will not be added");
  w().Command3.UserClick();
  EXPECT_FALSE(w().Loaded());
  EXPECT_TRUE(Slots(1).empty());
}

}  // namespace
}  // namespace kvt::test
