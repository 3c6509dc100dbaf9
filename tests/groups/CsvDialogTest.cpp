// frmCSV driven as a user would: the name it proposes, a CSV file in the
// "Exported Files" folder, the overwrite question, web lists with their
// days, and Cancel.

#include "groups/windows/frmCSV.h"

#include <gtest/gtest.h>

#include <functional>

#include "groups/ConnectGroups.h"
#include "groups/export/CsvDialogSave.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

// Opens the export window through the groups port or ShowCsv and checks the path that comes back.
// OnWindow has to be called first, since it stores the clicks that run once the modal window
// appears. A call returns the chosen path, or an empty string after Cancel. The web settings and
// the current day are set up front, because web lists carry a day code in their names.
class CsvDialogTest : public ::testing::Test {
 protected:
  CsvDialogTest() {
    t.AttachScreen();
    ConnectGroups(t.s());
    t.s().fs.MkDir("c:\\web");
    t.s().core.sharing.WebPath = "c:\\web\\";
    t.s().core.dj = "BF";  // day 30
  }
  void OnWindow(std::function<void(frmCSV&)> drive) {
    t.host().OnModal(frmCSV::kName, [drive](ui::Form& w) { drive(dynamic_cast<frmCSV&>(w)); });
  }
  TestState t;
};

TEST_F(CsvDialogTest, ProposesTheTitlesNameAndSavesIntoExportedFiles) {
  std::string proposed, folder;
  // Starts as true, so the check below fails if the window never ran.
  bool webOffered = true;
  OnWindow([&](frmCSV& w) {
    proposed = w.Text1.Text();
    folder = w.Dir1.Path();
    webOffered = w.optHTML.Enabled();
    w.cmdSave.UserClick();
  });
  EXPECT_EQ(t.s().ports.groups.showCsv(t.s(), "Roll Group: smit"), "c:\\kvt\\Exported Files\\RollGroup-smit.csv");
  // The space is dropped and the colon becomes a dash.
  EXPECT_EQ(proposed, "RollGroup-smit");
  EXPECT_EQ(folder, "c:\\kvt\\Exported Files");
  EXPECT_FALSE(webOffered);
  EXPECT_EQ(t.s().fs.CurDir(), "c:\\kvt\\kvt21");
}

TEST_F(CsvDialogTest, AnExistingFileIsReplacedOnlyAfterYes) {
  t.s().fs.MkDir("c:\\kvt\\Exported Files");
  t.Write("c:\\kvt\\Exported Files\\list.csv", "kept\r\n");
  int shown = 0;
  OnWindow([&](frmCSV& w) {
    ++shown;
    w.Text1.UserSetValue("list");
    w.cmdSave.UserClick();
    // After No the window stays open and has to be closed here, or the modal call would not end.
    if (w.Visible()) w.Command1.UserClick();
  });
  t.host().AnswerMessage(ui::MsgResult::No, "exists. Replace existing file?");
  EXPECT_EQ(ShowCsv(t.s(), "x", CsvDialogUse::MemberListCsv), "");
  t.host().AnswerMessage(ui::MsgResult::Yes, "file c:\\kvt\\Exported Files\\list.csv exists. Replace existing file?");
  EXPECT_EQ(ShowCsv(t.s(), "x", CsvDialogUse::MemberListCsv), "c:\\kvt\\Exported Files\\list.csv");
  // The old content is still there after Yes: the dialog settles the path and leaves the writing
  // to its caller.
  EXPECT_EQ(t.Read("c:\\kvt\\Exported Files\\list.csv"), "kept\r\n");
  EXPECT_EQ(shown, 2);
}

TEST_F(CsvDialogTest, AMissingNameIsAskedForAndAPathIsRefused) {
  OnWindow([&](frmCSV& w) {
    w.Text1.UserSetValue("..\\..\\kvt21\\maindata");
    w.cmdSave.UserClick();
    w.Text1.UserSetValue("");
    w.cmdSave.UserClick();
  });
  t.host().AnswerMessage(ui::MsgResult::OK, "cannot be a file name");
  t.host().AnswerInput("typed.xls", "Please enter a file name.");
  // The typed ending gives way to .csv, and the name goes into the proposed folder.
  EXPECT_EQ(ShowCsv(t.s(), "x", CsvDialogUse::MemberListCsv), "c:\\kvt\\Exported Files\\typed.csv");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(CsvDialogTest, WebListsGetTheirDayCodeAndRememberTheDays) {
  t.s().core.sharing.WebEngineOn = true;
  t.Write("c:\\web\\flag.AXFemaleStudents.htm", "old page");
  std::string caption, days;
  OnWindow([&](frmCSV& w) {
    caption = w.Caption();
    days = w.DeleteDays.Text();
    w.cmdSave.UserClick();
  });
  // Seven days after BF is BM. The old page with the earlier code AX is deleted on the same save.
  EXPECT_EQ(ShowCsv(t.s(), "F-Female Students", CsvDialogUse::MemberListWeb), "c:\\web\\flag.BMFemaleStudents.txt");
  EXPECT_EQ(caption, "Export to Web");
  EXPECT_EQ(days, "7");
  EXPECT_EQ(t.Lines(kDeleteDaysFile), std::vector<std::string>{"7"});
  EXPECT_FALSE(t.Exists("c:\\web\\flag.AXFemaleStudents.htm"));

  t.Write(kDeleteDaysFile, "3\r\n");
  OnWindow([&](frmCSV& w) {
    days = w.DeleteDays.Text();
    // Zero days gives the code XX in place of a date and is not remembered, so the file keeps its
    // 3.
    w.DeleteDays.UserSetValue("0");
    w.cmdSave.UserClick();
  });
  EXPECT_EQ(ShowCsv(t.s(), "F-Female Students", CsvDialogUse::MemberListWeb), "c:\\web\\flag.XXFemaleStudents.txt");
  EXPECT_EQ(days, "3");
  EXPECT_EQ(t.Lines(kDeleteDaysFile), std::vector<std::string>{"3"});
}

TEST_F(CsvDialogTest, CancelGivesNothing) {
  OnWindow([](frmCSV& w) { w.Command1.UserClick(); });
  EXPECT_EQ(ShowCsv(t.s(), "x", CsvDialogUse::MemberListCsv), "");
}

TEST(CsvDialogSave, CleanedPaths) {
  EXPECT_EQ(CsvExportName("c:\\", "list"), "c:\\list.csv");
  EXPECT_EQ(CsvExportName("c:\\kvt\\Exported Files", "a"), "c:\\kvt\\Exported Files\\a.csv");
  // The two backslashes that open a share name stay, while doubled ones further on become one.
  EXPECT_EQ(CleanExportPath("\\\\server\\share\\\\x.csv"), "\\\\server\\share\\x.csv");
  EXPECT_EQ(CleanExportPath("c:\\a:b.csv"), "c:\\a-b.csv");
  // Spaces around the number are ignored. A negative number or a word counts as 0.
  EXPECT_EQ(DeleteDaysIn(" 7 "), 7);
  EXPECT_EQ(DeleteDaysIn("-2"), 0);
  EXPECT_EQ(DeleteDaysIn("seven"), 0);
}

}  // namespace
}  // namespace kvt::test
