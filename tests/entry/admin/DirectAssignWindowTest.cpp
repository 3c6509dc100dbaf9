// "Direct Administrative Assignment" driven as a user would, opened from
// the record screen's "Direct Assignment" on the student it shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records/StudentFile.h"
#include "entry/admin/AdminFiles.h"
#include "entry/admin/DirectAssignment.h"
#include "entry/admin/windows/frmDirectAssign.h"
#include "platform/headless/HeadlessFailure.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the direct assignment window on student 1, Ann Able, and checks what it writes to her
// record and to the files beside it. SetUp fills the site's lists and reads the record first,
// because Open builds the window from them. The cases then click and type, and the answer to a
// message box must be set before the click that raises it. An action on the student that goes
// through changes the record and closes the window, while a refused one leaves the window open.
class DirectAssignWindowTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    SiteTables& site = core().site;
    // The letters give number and order: a becomes "01" and e becomes "05", so Fighting is listed
    // second, as item 1, though it comes first here.
    site.DirectInfractionLines = {"e Fighting", "a Tardy to office"};
    // Table rows count from 1 and list items from 0, so row 8, Suspension, is item 7, the default
    // of Choose.
    for (std::size_t row = 1; row <= 7; ++row) site.ConsequenceTable[row][0] = "Stage " + std::to_string(row);
    site.ConsequenceTable[8][0] = "Suspension";
    t.AttachScreen();
    ConnectDirectAssign(s());
    ReadCurrentRecord(s(), 1);
  }
  frmDirectAssign& Open() {
    ShowDirectAssign(s(), ShownStudent(s()));
    return s().forms->Get<frmDirectAssign>();
  }
  bool IsOpen() { return s().forms->Get(frmDirectAssign::kName).Loaded(); }
  // The item "05 Fighting", the consequence row, the staff member "smit".
  static void Choose(frmDirectAssign& w, int consequenceRow = 7) {
    w.ListInfraction.UserClickItem(1);
    // A row of -1 leaves the consequence unchosen, which makes an assignment that OK refuses.
    if (consequenceRow >= 0) w.ListCons.UserClickItem(consequenceRow);
    w.ListStaff.UserClickItem(0);
  }
  // A refused user action or an unscripted box fails the test with its reason.
  void TestRun(const std::function<void()>& body) {
    try {
      // A failure thrown by the headless host ends the body at that point, so the rest of the case
      // is skipped and its reason is reported below.
      body();
    } catch (const headless::HeadlessFailure& e) {
      ADD_FAILURE() << e.what();
    }
  }
  std::string LastPrompt() { return host.Messages().empty() ? "" : host.Messages().back().request.prompt; }
  std::string LastTitle() { return host.Messages().empty() ? "" : host.Messages().back().request.title; }
};

TEST_F(DirectAssignWindowTest, OpensOnTheStudentWithItsLists) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    // The name as the record screen shows it, taken from the student given.
    EXPECT_EQ(w.Caption(), "Ann Able - Direct Administrative Assignment");
    EXPECT_EQ(w.TextName.Text(), "Ann Able");
    EXPECT_EQ(w.ListInfraction.List(0), "01 Tardy to office");
    EXPECT_EQ(w.ListInfraction.List(1), "05 Fighting");
    ASSERT_EQ(w.ListCons.ListCount(), 16);
    EXPECT_EQ(w.ListCons.List(7), "Suspension");
    EXPECT_EQ(w.ListCons.List(8), "");
    EXPECT_EQ(w.ListStaff.List(0), "smit");
    EXPECT_EQ(w.TextDate.Text(), core().dt);
    // An option's index is one below its level: option 3 is level 4, the one chosen at opening,
    // and option 2 is Level Three.
    EXPECT_TRUE(w.optQX(3).Value());
    EXPECT_EQ(w.optQX(2).Caption(), "Quorin Level Three (10 demerits)");
    EXPECT_EQ(w.cmdQXlock.Caption(), "Lock on QX 4");
    EXPECT_EQ(w.chkStepUp.Value(), ui::kUnchecked);
    EXPECT_FALSE(w.frmPolicy.Visible());
  });
}

TEST_F(DirectAssignWindowTest, OkTellsWhatIsMissingAndWritesNothing) {
  TestRun([&] {
    const std::string before(Record(1).Bytes());
    frmDirectAssign& w = Open();
    // OK reports one gap at a time, in the order infraction, consequence, staff, date, so each
    // step fills the gap just named to reach the next.
    w.Command1.UserClick();
    EXPECT_EQ(w.warning.Caption(), "Please highlight an item in the infraction list box");
    EXPECT_TRUE(w.warning.Visible());
    w.ListInfraction.UserClickItem(1);
    w.ListCons.UserClickItem(8);  // a blank row
    w.Command1.UserClick();
    EXPECT_EQ(w.warning.Caption(), "Please highlight an item in the consequence list box");
    w.ListCons.UserClickItem(7);
    w.Command1.UserClick();
    EXPECT_EQ(w.warning.Caption(), "Please highlight an item in the staff list box or enter a staff code.");
    w.ListStaff.UserClickItem(0);
    // The form is right, but February has no day 30, so the calendar has to refuse it.
    w.TextDate.SetText("02-30-21");
    w.Command1.UserClick();
    EXPECT_EQ(w.warning.Caption(), "Please enter a valid date in the small box above the student and teacher image.");
    EXPECT_GE(host.Beeps(), 4);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(std::string(Record(1).Bytes()), before);
  });
}

TEST_F(DirectAssignWindowTest, OkGivesTheAssignmentShowsTheRecordAndCloses) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    Choose(w);
    EXPECT_EQ(w.TextStaff.Text(), "smit");
    EXPECT_EQ(w.TextInfraction.Text(), " Fighting");  // the row from its third character
    EXPECT_EQ(w.TextCons.Text(), "Suspension");
    w.optQX(1).UserClick();
    EXPECT_EQ(w.cmdForce.Caption(), "Force to QX 2");
    w.TextDate.SetText("09-13-21");
    w.Command1.UserClick();
    // The date typed is two days before the test's day, hence Ago(2). The entry's fourth character
    // is the item's letter, e for Fighting, and its sixth is the hold level, 2 from option 1.
    EXPECT_EQ(Slots(1), (Lines{"AabeA2" + Ago(2)}));
    EXPECT_EQ(recordScreens, 1);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(core().WebTimerWasOn);  // the closed window has the web pages refreshed
  });
}

TEST_F(DirectAssignWindowTest, TypedStaffCodesTakeOnlyLettersAndDigits) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    w.TextStaff.UserFocus();
    // Focus empties the box, so typing starts from nothing. The hyphen is then dropped, and once
    // "smit" is complete the list moves to its row.
    EXPECT_EQ(w.TextStaff.Text(), "");
    w.TextStaff.UserType("sm-");
    EXPECT_EQ(w.TextStaff.Text(), "sm");
    w.TextStaff.UserType("it");
    EXPECT_EQ(w.ListStaff.ListIndex(), 0);
  });
}

TEST_F(DirectAssignWindowTest, AFreshStartWritesThePendingAssignmentFirst) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    Choose(w);
    host.AnswerMessage(ui::MsgResult::Yes, "Fresh Start");
    w.cmdFresh.UserClick();
    EXPECT_EQ(LastPrompt(), "Give Ann Able a Fresh Start effective " + core().dt + "?");
    EXPECT_EQ(LastTitle(), "FRESH START - Ann Able");
    // The newest entry stands first: the pending assignment was written before the fresh start, so
    // it comes second. The record screen is shown once for both writes.
    EXPECT_EQ(Slots(1), (Lines{"FRESH-" + Ago(0), "AabeA4" + Ago(0)}));
    EXPECT_EQ(recordScreens, 1);
    EXPECT_FALSE(IsOpen());
  });
}

TEST_F(DirectAssignWindowTest, AFreshStartGoesOnWhenThePendingAssignmentIsIncomplete) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    Choose(w, -1);
    host.AnswerMessage(ui::MsgResult::Yes, "Fresh Start");
    // The click tries the pending assignment first, as OK would. That one lacks its consequence
    // and is dropped with a beep, and the fresh start is still written.
    w.cmdFresh.UserClick();
    EXPECT_EQ(host.Beeps(), 1);  // the warning of the pressed OK
    EXPECT_EQ(Slots(1), (Lines{"FRESH-" + Ago(0)}));
  });
}

TEST_F(DirectAssignWindowTest, ForceNamesTheLevelChosenInHoldTo) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    w.optQX(1).UserClick();
    host.AnswerMessage(ui::MsgResult::Yes, "Force");
    w.cmdForce.UserClick();
    EXPECT_EQ(LastPrompt(), "Force Ann Able onto Quorin Level 2 as of " + core().dt + "?");
    EXPECT_EQ(LastTitle(), "FORCE QUORIN LEVEL 2 - Ann Able");
    EXPECT_EQ(Slots(1), (Lines{"FORCE2" + Ago(0)}));
  });
}

TEST_F(DirectAssignWindowTest, ALevelActionOnABadDateStops) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    w.TextDate.SetText("nonsense");
    host.AnswerMessage(ui::MsgResult::OK, "correct the date");
    w.Bravo(2).UserClick();
    EXPECT_TRUE(w.Bravo(0).Value());
    host.AnswerMessage(ui::MsgResult::OK, "correct the date");
    w.cmdForce.UserClick();
    EXPECT_EQ(LastPrompt(), "Please correct the date before attempting to give a FRESH START");
    EXPECT_FALSE(w.BravoFrame.Visible());
    EXPECT_EQ(Slots(1), Lines{});
    EXPECT_TRUE(IsOpen());
  });
}

TEST_F(DirectAssignWindowTest, UnlockingALockedStudent) {
  TestRun([&] {
    // The plus in the second place marks the lock. It has to be on the record before Open, where
    // the button's caption is chosen; unlocking turns only that character back to a question mark.
    core().CurrentRecord.SetFlagRegister("W+????");
    WriteCurrentRecord(s());
    frmDirectAssign& w = Open();
    EXPECT_EQ(w.cmdQXlock.Caption(), "Unlock QX4");
    w.cmdQXlock.UserClick();
    EXPECT_EQ(Record(1).FlagRegister(), "W?????");
    EXPECT_EQ(recordScreens, 1);
    EXPECT_FALSE(IsOpen());
  });
}

TEST_F(DirectAssignWindowTest, BravoPoints) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    // No staff member yet: the warning, and the option goes back.
    w.Bravo(3).UserClick();
    EXPECT_EQ(w.warning.Caption(), "Please highlight an item in the staff list box or enter a staff code.");
    EXPECT_TRUE(w.Bravo(0).Value());
    w.ListStaff.UserClickItem(0);
    host.AnswerMessage(ui::MsgResult::No, "Award");
    w.Bravo(3).UserClick();
    EXPECT_EQ(LastPrompt(), "Award 3 points to Ann Able from smit?");
    EXPECT_TRUE(w.Bravo(0).Value());
    EXPECT_EQ(Slots(1), Lines{});
    host.AnswerMessage(ui::MsgResult::Yes, "Award");
    w.Bravo(3).UserClick();
    EXPECT_EQ(Slots(1), (Lines{"Bab..3" + Ago(0)}));
    EXPECT_FALSE(IsOpen());
  });
}

TEST_F(DirectAssignWindowTest, TheDefaultsOfTheTwoBoxesAreKept) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    host.AnswerMessage(ui::MsgResult::Yes, "increment");
    w.chkStepUp.UserClick();
    EXPECT_EQ(LastTitle(), "Step Up Consequence Status");
    EXPECT_TRUE(t.Exists(kStepUpMarker));
    host.AnswerMessage(ui::MsgResult::Yes, "reminder slip");
    w.chkPrintConfirmation.UserClick();
    EXPECT_TRUE(t.Exists("Confirmations\\ConfirmSettingOn.dat"));
    // Unchecking asks a question of its own, and No to it removes the marker file. The box is
    // checked once more below so that the marker is there for the next opening.
    host.AnswerMessage(ui::MsgResult::No, "NOT print");
    w.chkPrintConfirmation.UserClick();
    EXPECT_FALSE(t.Exists("Confirmations\\ConfirmSettingOn.dat"));
    host.AnswerMessage(ui::MsgResult::Yes, "reminder slip");
    w.chkPrintConfirmation.UserClick();
    EXPECT_TRUE(t.Exists("Confirmations\\ConfirmSettingOn.dat"));
    w.Command2.UserClick();
    // The next opening finds both checked and asks nothing.
    const std::size_t asked = host.Messages().size();
    frmDirectAssign& again = Open();
    EXPECT_EQ(again.chkStepUp.Value(), ui::kChecked);
    EXPECT_EQ(again.chkPrintConfirmation.Value(), ui::kChecked);
    // Checking the boxes from their marker files must not raise the questions that a click asks,
    // so the message count has to stay where it was.
    EXPECT_EQ(host.Messages().size(), asked);
  });
}

TEST_F(DirectAssignWindowTest, APhoneListTitleThatNamesNoFileStopsOk) {
  TestRun([&] {
    WriteAll(s().fs, kPhoneListExportMarker, "");
    // The consequence title becomes the start of the export file's name, so this one would lead
    // out of the folder. OK has to refuse it before it writes the record.
    core().site.ConsequenceTable[8][0] = "..\\..\\kvt21\\maindata";
    const std::string before(Record(1).Bytes());
    frmDirectAssign& w = Open();
    EXPECT_FALSE(w.chkStepUp.Visible());
    Choose(w);
    EXPECT_EQ(w.chkPhoneExport.Caption(), "Export to Phone List: ..\\..\\kvt21\\maindata.export.text");
    w.chkPhoneExport.UserClick();
    host.AnswerMessage(ui::MsgResult::OK, "not valid");
    w.Command1.UserClick();
    EXPECT_EQ(LastPrompt(), PhoneListNameMessage());
    EXPECT_EQ(LastTitle(), "..\\..\\kvt21\\maindata.export.text");
    EXPECT_EQ(std::string(Record(1).Bytes()), before);
    EXPECT_TRUE(IsOpen());
  });
}

TEST_F(DirectAssignWindowTest, AnItemClickMakesThePolicyFolderForTheNextOpening) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    EXPECT_FALSE(w.frmPolicy.Visible());
    w.ListInfraction.UserClickItem(0);
    // The click creates the folder, but the frame's visibility is settled at opening, so it
    // appears only once the window is closed and opened again.
    EXPECT_TRUE(std::filesystem::is_directory(t.DataFolder() / "Policy"));
    w.Command2.UserClick();
    EXPECT_TRUE(Open().frmPolicy.Visible());
  });
}

TEST_F(DirectAssignWindowTest, ThePolicyOfAnItemIsShownWrittenAndTakenAsTheNote) {
  TestRun([&] {
    std::filesystem::create_directories(t.DataFolder() / "Policy");
    // The file name is the list row in lower case with a hyphen after the number: "01 Tardy to
    // office" gives "01-tardy to office.txt".
    WriteAll(s().fs, "Policy\\01-tardy to office.txt", "Late twice: detention.\r\n");
    frmDirectAssign& w = Open();
    EXPECT_TRUE(w.frmPolicy.Visible());
    w.ListInfraction.UserClickItem(0);
    EXPECT_EQ(w.PolicyText.Text(), "Late twice: detention.\r\n");
    EXPECT_TRUE(w.chkIncludePolicy.Enabled());
    w.ListInfraction.UserClickItem(1);
    EXPECT_EQ(w.PolicyText.Text(),
              "No policy discription exists for this item. Double-click the infraction on the right to add a policy.");
    // The box then holds only a notice, which must not be taken as the note.
    EXPECT_FALSE(w.chkIncludePolicy.Enabled());
    w.ListInfraction.UserDblClickItem(1);
    EXPECT_EQ(w.PolicyText.Text(), "");
    w.PolicyText.UserType("Fighting: parents are called.");
    EXPECT_TRUE(w.cmdSavePolicy.Visible());
    w.cmdSavePolicy.UserClick();
    EXPECT_EQ(t.Read("Policy\\05-fighting.txt"), "Fighting: parents are called.\r\n");
    EXPECT_FALSE(w.cmdSavePolicy.Visible());
    EXPECT_TRUE(w.chkIncludePolicy.Enabled());
    w.chkIncludePolicy.UserClick();
    w.ListCons.UserClickItem(7);
    w.ListStaff.UserClickItem(0);
    w.Command1.UserClick();
    // The note lies in a folder named by the student's number, 1001, under the name of the entry
    // it belongs to; level 4 is the untouched default.
    EXPECT_EQ(t.Read("NotesKVT21\\1001\\AabeA4" + Ago(0) + ".txt"), "Fighting: parents are called.\r\n");
    EXPECT_FALSE(IsOpen());
  });
}

TEST_F(DirectAssignWindowTest, TheConfirmationSlipIsQueuedWithTheAssignment) {
  TestRun([&] {
    frmDirectAssign& w = Open();
    Choose(w);
    // No turns down only the lasting default; this assignment still gets its slip, as the queue
    // shows below.
    host.AnswerMessage(ui::MsgResult::No, "reminder slip");
    w.chkPrintConfirmation.UserClick();
    host.AnswerInput("Mr. Smith", "spelling");
    w.Command1.UserClick();
    const Lines queued = t.LinesIfAny("Confirmations\\1001.txt");
    ASSERT_EQ(queued.size(), 1u);
    // A queued line starts with the entry itself, eight characters: six plus the two of Ago(0).
    // After it come the item without its number and the staff name as given in the input box.
    EXPECT_EQ(queued[0].substr(0, 8), "AabeA4" + Ago(0));
    EXPECT_NE(queued[0].find("|Fighting|Mr. Smith"), std::string::npos) << queued[0];
  });
}

TEST_F(DirectAssignWindowTest, AnUnknownStaffCodeLeftUnknownStopsOk) {
  TestRun([&] {
    // Stands in for a window that ends without a key, so zed stays unknown and OK treats the staff
    // member as missing.
    s().ports.entry.showWrongTeach = [](ProgramState&, const std::string&) { return std::optional<std::string>(); };
    frmDirectAssign& w = Open();
    w.ListInfraction.UserClickItem(1);
    w.ListCons.UserClickItem(7);
    w.TextStaff.UserFocus();
    w.TextStaff.UserType("zed");
    w.Command1.UserClick();
    EXPECT_EQ(w.warning.Caption(), "Please highlight an item in the staff list box or enter a staff code.");
    EXPECT_EQ(Slots(1), Lines{});
  });
}

TEST_F(DirectAssignWindowTest, TheTestBenchNotesOkAndTheClose) {
  TestRun([&] {
    // An empty file is enough: its presence turns the notes on, and one press of OK leaves two,
    // for the click and for the close it causes.
    WriteAll(s().fs, "testBench", "");
    frmDirectAssign& w = Open();
    Choose(w);
    w.Command1.UserClick();
    const std::string log = t.Read("Log.dat");
    EXPECT_NE(log.find("TestBench:AdminAssgnClose Clicked - " + Record(1).Name()), std::string::npos);
    EXPECT_NE(log.find("TestBench:Exit AdminAssgn - " + Record(1).Name()), std::string::npos);
  });
}

TEST_F(DirectAssignWindowTest, ItsPortMemberOpensIt) {
  TestRun([&] {
    ConnectDirectAssign(s());
    EXPECT_FALSE(IsOpen());
    // Opening through the port rather than ShowDirectAssign makes the case fail if
    // ConnectDirectAssign leaves the member unset.
    s().ports.entry.directAssign(s(), ShownStudent(s()));
    EXPECT_TRUE(IsOpen());
  });
}

}  // namespace
}  // namespace kvt::test
