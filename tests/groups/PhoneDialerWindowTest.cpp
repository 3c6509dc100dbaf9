// The phone-dialer window beside the member list: the list built (only
// those who owe, twice over), edited, sorted, a record viewed, exported
// with LastList.txt, brought back at the next opening, the profile's
// preset, and a file that cannot be written told.

#include <gtest/gtest.h>

#include "groups/export/DialerExport.h"
#include "groups/windows/frmPhoneDialer.h"
#include "tests/groups/GroupsWindowFixture.h"

namespace kvt::test {
namespace {

// Drives the dialer window the way a user reaches it: whole-school list, dialer button, then
// clicks whose effect is read back from the list lines, the captions and the files written.
// Answers to input boxes and messages are queued on the host before the click that raises them, so
// that order must be kept.
class PhoneDialerWindowTest : public GroupsWindowTest {
 protected:
  // Numeric IDs: the ask-for-student box takes them for IDs.
  void SetUp() override {
    // The base set-up runs first because the loop reads records 1 and 2 back from the student file
    // and rewrites them with IDs 1001 and 1002.
    GroupsWindowTest::SetUp();
    for (std::uint32_t n = 1; n <= 2; ++n) {
      StudentRecord r = OnFile(n);
      r.SetStudentID("100" + std::to_string(n));
      s().core.studentFile.Write(n, r.Bytes());
    }
  }
  frmPhoneDialer& OpenDialer() {
    Open().cmdViewWholeSchool.UserClick();
    // Only the grid's status cell is changed, not the student's record: the "only those who owe"
    // box must then find Adams in row 1 through the grid's text.
    List().gridMembers.SetCell(1, 10, "owes 2");
    List().cmdPhoneDialer.UserClick();
    return s().forms->Get<frmPhoneDialer>();
  }
  std::string Adams() { return PhoneListLine("Adams, Amy", "1001"); }
  std::string Baker() { return PhoneListLine("Baker, Bob", "1002"); }
};

TEST_F(PhoneDialerWindowTest, TheListIsBuiltEditedAndExported) {
  frmPhoneDialer& w = OpenDialer();
  ASSERT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "Export to Phone Dialer");
  EXPECT_FALSE(w.cmdBuildPhoneList.Enabled());
  EXPECT_FALSE(w.cmdAppendLastList.Enabled());
  w.chkOnlyOwes.UserClick();
  w.cmdViewPhoneList.UserClick();
  EXPECT_EQ(w.Lines(), Lines{Adams()});
  w.chkOnlyOwes.UserClick();
  w.cmdViewPhoneList.UserClick();
  // A second view adds to the list instead of replacing it: one line from the first, two from the
  // second, so Adams stands there twice.
  EXPECT_EQ(w.Lines(), (Lines{Adams(), Adams(), Baker()}));
  EXPECT_EQ(w.phoneCount.Caption(), "3");
  EXPECT_TRUE(w.cmdBuildPhoneList.Enabled());

  w.PhoneList.UserClickItem(2);
  EXPECT_EQ(w.cmdRemoveName.Caption(), "Remove Bob");
  w.cmdRemoveName.UserClick();
  EXPECT_EQ(w.cmdRemoveName.Caption(), "Remove");
  EXPECT_FALSE(w.cmdRemoveName.Enabled());
  // A double click removes the line at once; of the two Adams lines left, one remains.
  w.PhoneList.UserDblClickItem(0);
  EXPECT_EQ(w.Lines(), Lines{Adams()});
  EXPECT_EQ(w.phoneCount.Caption(), "1");

  t.host().AnswerInput("1002");
  w.cmdAddStudent.UserClick();
  // An added student's ID keeps its padding to ten characters, while a line taken from the grid
  // carries it trimmed. The export keeps those blanks too.
  const std::string added = PhoneListLine("Baker, Bob", "1002      ");
  EXPECT_EQ(w.Lines(), (Lines{Adams(), added}));
  w.PhoneList.UserClickItem(1);
  w.cmdViewRecord.UserClick();
  EXPECT_EQ(opened, Lines{"Baker Bob"});

  w.exportFileName.SetText("calls");
  w.chkHardCopy.UserClick();
  t.host().AnswerMessage(ui::MsgResult::OK, "Your export file has been written");
  w.cmdBuildPhoneList.UserClick();
  EXPECT_EQ(t.Lines("..\\PhoneDialer\\calls.txt"), (Lines{"Referencecode", "1001", "1002      "}));
  // The last list stores the export's choices ahead of the "---" and the full list lines after it;
  // the export file itself holds only the header and the IDs.
  EXPECT_EQ(t.Lines(kLastListFile), (Lines{"0", "Referencecode", "calls.txt", "---", Adams(), added}));
  EXPECT_NE(LastMessage().find("Your export file has been written to ... "), std::string::npos) << LastMessage();
  EXPECT_NE(LastMessage().find("\\PhoneDialer\\calls.txt"), std::string::npos) << LastMessage();
  const std::string folder = (s().fs.CurrentNative().parent_path() / "PhoneDialer").string();
  EXPECT_NE(LastMessage().find("(on this computer in the folder " + folder + ")"), std::string::npos) << LastMessage();
  EXPECT_FALSE(w.Loaded());

  // The next opening takes the last export's choices; Cancel writes nothing.
  List().cmdPhoneDialer.UserClick();
  frmPhoneDialer& again = s().forms->Get<frmPhoneDialer>();
  EXPECT_EQ(again.exportFileName.Text(), "calls.txt");
  ASSERT_TRUE(again.cmdAppendLastList.Enabled());
  again.cmdAppendLastList.UserClick();
  EXPECT_EQ(again.Lines(), (Lines{Adams(), added}));
  again.chkNoHeader.UserClick();
  EXPECT_FALSE(again.FileHeader.Enabled());
  again.cmdCancel.UserClick();
  EXPECT_FALSE(again.Loaded());
  EXPECT_EQ(t.Lines(kLastListFile), (Lines{"0", "Referencecode", "calls.txt", "---", Adams(), added}));
}

TEST_F(PhoneDialerWindowTest, SortAndViewRecordWithoutALine) {
  frmPhoneDialer& w = OpenDialer();
  // Adding Baker before viewing the list leaves the lines out of order, so the sort has a line to
  // move.
  t.host().AnswerInput("1002");
  w.cmdAddStudent.UserClick();
  w.cmdViewPhoneList.UserClick();
  w.cmdSortList.UserClick();
  EXPECT_EQ(w.Lines(), (Lines{Adams(), Baker(), PhoneListLine("Baker, Bob", "1002      ")}));
  EXPECT_TRUE(w.PhoneList.Enabled());
  t.host().AnswerMessage(ui::MsgResult::OK, "Please select a name first");
  w.cmdViewRecord.UserClick();
  EXPECT_EQ(LastMessage(), "Please select a name first");
  EXPECT_TRUE(opened.empty());
}

TEST_F(PhoneDialerWindowTest, TheProfilePresetsItsFileAndHeader) {
  // The profile is written before the window opens, since the preset header and file name must
  // already be there at opening.
  WriteLines(s().fs, kDialerSettingsFile, {"AlertNow", "yes"});
  frmPhoneDialer& w = OpenDialer();
  EXPECT_EQ(w.FileHeader.Text(), "Name,Phone,INS1,INS2");
  EXPECT_EQ(w.exportFileName.Text(), "AlertNow.csv");
  w.cmdViewPhoneList.UserClick();
  w.chkHardCopy.UserClick();
  t.host().AnswerMessage(ui::MsgResult::OK, "Your export file has been written");
  w.cmdBuildPhoneList.UserClick();
  const Lines written = t.Lines("..\\PhoneDialer\\AlertNow.csv");
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0], "Name,Phone,INS1,INS2");
  EXPECT_TRUE(written[1].starts_with("Amy Adams,")) << written[1];
}

TEST_F(PhoneDialerWindowTest, AFileThatCannotBeWrittenIsToldAndTheWindowStays) {
  // A plain file holding the folder's name keeps the folder from being made, so the export cannot
  // be written.
  t.Write("..\\PhoneDialer", "a file where the folder belongs");
  frmPhoneDialer& w = OpenDialer();
  w.chkHardCopy.UserClick();
  w.cmdViewPhoneList.UserClick();
  t.host().AnswerMessage(ui::MsgResult::OK, "Unable to write this file: ");
  w.cmdBuildPhoneList.UserClick();
  EXPECT_TRUE(LastMessage().starts_with("Unable to write this file: ")) << LastMessage();
  EXPECT_TRUE(w.Loaded());
  EXPECT_TRUE(w.PhoneList.Enabled());
  // A failed export leaves no last list, so the next opening has no list to bring back that was
  // never exported.
  EXPECT_FALSE(t.Exists(kLastListFile));
}

}  // namespace
}  // namespace kvt::test
