// The roster's windows on a screen: the add-student dialog refusing with
// its warning and adding on the second try, the biographical editor
// saving, starting on the double-clicked field, setting the mask of its
// own student and deleting behind the code, the import wizard's steps,
// the editor opened from a buffer the file was re-sorted under, and the
// room numbers asked at start.

#include <gtest/gtest.h>

#include "core/records/StudentFileOrder.h"
#include "core/services/PortCalls.h"
#include "roster/ConnectRoster.h"
#include "roster/windows/frmAddStudent.h"
#include "roster/windows/frmAutoReports.h"
#include "roster/windows/frmEditBio.h"
#include "roster/windows/frmImport.h"
#include "roster/windows/frmRoomNumbers.h"
#include "core/windows/frmSpellCheck.h"
#include "roster/import/ImportData.h"
#include "tests/core/UiStateFixture.h"
#include "tests/roster/RosterFixture.h"

namespace kvt::test {
namespace {

using namespace kvt::roster;

// Drives the roster's windows through a headless host: the tests open a window by way of its port,
// type and click as a user would, and then read the student file back. A modal window is worked by
// a function registered beforehand, which runs while the opening call is still waiting; answers to
// message and input boxes are likewise queued before the click that raises them. The fixture
// replaces the record screen's ports with recorders, so a test can see which student was shown and
// how often the screen was closed.
class RosterWindowsTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    RegisterSharedWindows(s());
    ConnectRoster(s());
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(t.host()); });
    // The forms registry owns the window; main is a plain pointer into it and is invalid once
    // TearDown has reset the registry.
    main = &s().forms->Get<TestMainWindow>("frmMain");
    main->Show();
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile& student) {
      shown.push_back(student.record.NameTrimmed());
    };
    s().ports.recordScreen.closeRecordScreen = [this](ProgramState&) { ++screenClosed; };
    s().ports.sharing.postBioChange = [](ProgramState&, const std::string&, std::string&) {};
  }
  // Destroys the windows while the host and the fixture members they were built on are still
  // alive.
  void TearDown() override { s().forms.reset(); }
  frmEditBio& OpenEditor(std::uint32_t n, const std::string& key = "") {
    // The editor takes its student from the current-record buffer, so the record is read there
    // first.
    ReadCurrentRecord(s(), n);
    OpenWindow(s(), s().ports.roster.editBiographic, key);
    return s().forms->Get<frmEditBio>();
  }

  TestMainWindow* main = nullptr;
  Lines shown;
  int screenClosed = 0;
};

TEST_F(RosterWindowsTest, AddStudentRefusesInItsWarningThenAddsAndShowsTheStudent) {
  Share("Publish");
  main->NetWorkTimer.SetEnabled(true);
  bool timersOffWhileOpen = false;
  std::string firstWarning;
  bool stayedOpen = false;
  int beeps = 0;
  t.host().OnModal("frmAddStudent", [&](ui::Form& f) {
    auto& w = dynamic_cast<frmAddStudent&>(f);
    timersOffWhileOpen = !main->NetWorkTimer.Enabled();
    EXPECT_EQ(w.textDate.Text(), s().core.dt);
    ASSERT_EQ(w.ListFlags.ListCount(), 3);
    // The port gives W, ? and M in that order and the list shows them sorted, so row 1, clicked
    // next, is the M line.
    EXPECT_EQ(w.ListFlags.List(0), "?-Whole School");
    w.ListFlags.UserClickItem(1);
    w.ListFlags.UserDblClick();
    EXPECT_EQ(w.StuFlags.Text(), "M?????");
    w.StuName.SetText("cher");
    w.StuGrade.SetText("7");
    w.Command1.UserClick();
    // Kept in locals because the second try follows inside the same handler, and the outcome of
    // the first must be judged apart from it.
    firstWarning = w.warning.Visible() ? w.warning.Caption() : "";
    stayedOpen = w.Visible();
    beeps = t.host().Beeps();
    w.StuName.SetText("zoe young");
    w.Command1.UserClick();
  });
  OpenWindow(s(), s().ports.roster.showAddStudent);
  EXPECT_TRUE(timersOffWhileOpen);
  EXPECT_EQ(firstWarning, kNoSpaceInName);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(s().forms->Get<frmAddStudent>().Loaded());
  EXPECT_EQ(s().core.StudentCount, 4u);
  // Young sorts after Cole, so the new student takes record 4 and the other three stay where they
  // were.
  EXPECT_EQ(OnFile(4).NameTrimmed(), "Young Zoe");
  EXPECT_EQ(OnFile(4).FlagRegister(), "M?????");
  EXPECT_EQ(screenClosed, 1);
  EXPECT_EQ(shown, Lines{"Young Zoe"});
  EXPECT_TRUE(main->NetWorkTimer.Enabled()) << "the timers run again";
}

TEST_F(RosterWindowsTest, TheEditorStartsOnTheFieldItWasOpenedForAndSavesThePhone) {
  frmEditBio& w = OpenEditor(2, "phone");
  EXPECT_EQ(w.Caption(), "Bob Baker - Edit Biographical Data");
  // Tab index 0 makes a box the first to get the focus, which is how the key chooses the starting
  // field.
  EXPECT_EQ(w.StuPhone.TabIndex(), 0);
  EXPECT_EQ(w.KeepThisRecord.Text(), "2");
  EXPECT_EQ(w.ListFlags.List(w.ListFlags.ListCount() - 1), "+-Locked on QX4");
  w.StuPhone.SetText("555-0111");
  w.StuEthnic.SetText("abc");
  w.Command1.UserClick();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.warning.Caption(), kEthnicTooLong);
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-0100") << "nothing written before every box passed";
  w.StuEthnic.SetText("W");
  w.Command1.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-0111");
  EXPECT_EQ(OnFile(2).EthnicCode(), "W ");
  EXPECT_EQ(shown, Lines{"Baker Bob"});
}

TEST_F(RosterWindowsTest, TheEditorOpenedFromTheBufferAfterAReSortEditsTheBuffersStudent) {
  ReadCurrentRecord(s(), 2);  // a lookup left Bob in the buffer
  // Another pass renamed Amy, and the re-sort put her last: Bob is record 1
  // now, and record 2 is Cole. Nobody told the buffer.
  StudentOnFile amy = ReadStudent(s(), 1);
  amy.record.SetName("Zane Amy");
  WriteStudent(s(), amy);
  MoveIntoNameOrder(s(), 1);
  ASSERT_EQ(OnFile(1).NameTrimmed(), "Baker Bob");
  // Taken before the edit so the two neighbours can be compared byte for byte; a save to the stale
  // number 2 would change Cole.
  const StudentRecord cole = OnFile(2);
  const StudentRecord zane = OnFile(3);
  OpenWindow(s(), s().ports.roster.editBiographic, std::string("phone"));
  frmEditBio& w = s().forms->Get<frmEditBio>();
  EXPECT_EQ(w.Caption(), "Bob Baker - Edit Biographical Data");
  // The buffer was read as record 2, yet the window must hold 1, the place Bob has after the
  // re-sort.
  EXPECT_EQ(w.KeepThisRecord.Text(), "1");
  w.StuPhone.SetText("555-0111");
  w.Command1.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(OnFile(1).NameTrimmed(), "Baker Bob");
  EXPECT_EQ(RTrim(OnFile(1).Phone()), "555-0111");
  EXPECT_EQ(OnFile(2).Bytes(), cole.Bytes());
  EXPECT_EQ(OnFile(3).Bytes(), zane.Bytes());
}

TEST_F(RosterWindowsTest, TheMaskDialogSetsTheEditorsStudentEvenWithAnotherInTheBuffer) {
  // Emptying the texts of stages 6 and 7 hides their boxes in the dialog.
  s().core.site.ConsequenceTable[6][0] = "";
  s().core.site.ConsequenceTable[7][0] = "";
  frmEditBio& w = OpenEditor(2);
  ReadCurrentRecord(s(), 3);  // a modeless window moved on to Cole
  const StudentRecord cole = OnFile(3);
  t.host().OnModal("frmAutoReports", [](ui::Form& f) {
    auto& d = dynamic_cast<frmAutoReports&>(f);
    EXPECT_EQ(d.Caption(), "Consequence Mask for Bob Baker");
    EXPECT_FALSE(d.Check(6).Visible());
    EXPECT_TRUE(d.Check(5).Visible());
    EXPECT_FALSE(d.Command1.Visible());
    // The box starts ticked, so this click takes stage 3 out.
    d.Check(3).UserClick();
    EXPECT_TRUE(d.Command1.Visible()) << "Reset Mask offered after a change";
    d.Command2.UserClick();
  });
  const std::string phone = w.StuPhone.Text();
  w.Command3.UserClick();
  // Stages 1..5 but 3; 6 and 7 hidden and so cleared.
  EXPECT_EQ(OnFile(2).ConsequenceMask(), 2 + 4 + 16 + 32);
  EXPECT_EQ(OnFile(3).Bytes(), cole.Bytes());
  EXPECT_EQ(w.StuPhone.Text(), phone + " ") << "the next OK takes the phone as changed";

  t.host().OnModal("frmAutoReports", [](ui::Form& f) { dynamic_cast<frmAutoReports&>(f).cmdCancel.UserClick(); });
  w.Command3.UserClick();
  EXPECT_EQ(OnFile(2).ConsequenceMask(), 2 + 4 + 16 + 32) << "Cancel leaves the mask";
  EXPECT_EQ(w.StuPhone.Text(), phone + " ") << "Cancel leaves the phone";
}

TEST_F(RosterWindowsTest, DeleteAsksTheCodeMaskedAndAWrongOneDeletesNothing) {
  s().core.site.VerificationCode = "Tulip";
  frmEditBio& w = OpenEditor(2);
  // Agrees to every yes/no question and closes other boxes with OK, so the typed code is what
  // decides whether the deletion goes through.
  t.host().SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
    return q.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::MsgResult::OK;
  });
  // Differs from the code by one capital, which shows that the comparison heeds case.
  t.host().AnswerInput("tulip");
  w.cmdDeleteRecord.UserClick();
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Baker Bob");
  EXPECT_EQ(s().core.StudentCount, 3u);
  t.host().AnswerInput("Tulip");
  w.cmdDeleteRecord.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(s().core.StudentCount, 2u);
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Cole Cy");
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
  for (const headless::InputRecord& input : t.host().Inputs()) EXPECT_TRUE(input.request.masked);
}

// The wizard up to step 3 on export.csv, each field given its option in turn.
frmImport& WizardAtStepThree(TestState& t, ProgramState& s, const std::string& file, const std::vector<int>& options) {
  t.Write("export.csv", file);
  OpenWindow(s, s.ports.roster.showImport);
  auto& w = s.forms->Get<frmImport>();
  EXPECT_TRUE(w.Visible());
  w.fileList.UserSetValue("export.csv");
  t.host().AnswerMessage(ui::MsgResult::OK, "records in the import file");
  w.Command7.UserClick();
  EXPECT_EQ(w.Caption(), "Import Wizard Step 2 - Identify the blue data.");
  // The wizard takes one field at a time, so the options go in the order of the file's columns;
  // Command4 must be on offer once they are given.
  for (const int option : options) w.Option1(option).UserClick();
  EXPECT_TRUE(w.Command4.Visible());
  w.Command4.UserClick();
  EXPECT_EQ(w.Caption(), "Import Wizard Step 3 - Which Data May Change?");
  return w;
}

TEST_F(RosterWindowsTest, ImportWizardRefusesStaffWithoutTheIdFirstBeforeAskingOrWriting) {
  Share("Publish");
  const std::string before = OnFile(1).Bytes() + OnFile(2).Bytes();
  // The first column is the staff name and the second the ID, the order the wizard refuses when
  // staff are to change.
  frmImport& w = WizardAtStepThree(t, s(), "Smith,S1\nJones,S2\n", {5, 4});  // Roll, Student ID
  w.Check1(0).UserClick();
  t.host().AnswerMessage(ui::MsgResult::OK, kNeedsIdFirst);
  w.Command6.UserClick();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_TRUE(w.Visible()) << "the wizard stays on its step";
  EXPECT_EQ(OnFile(1).Bytes() + OnFile(2).Bytes(), before);
  w.Unload();
}

TEST_F(RosterWindowsTest, ImportWizardImportsWhatMayChangeAndReports) {
  Share("Publish");
  main->NetWorkTimer.SetEnabled(true);
  frmImport& w = WizardAtStepThree(t, s(), "S2,555-9999,8\n", {4, 2, 3});  // Student ID, Phone Number, Grade
  EXPECT_FALSE(main->NetWorkTimer.Enabled());
  EXPECT_EQ(w.TheData(1).Caption(), "555-9999");
  // Ticks the second column, the phone, counting from 0. The grade stays unticked, so the 8 in the
  // file must not replace the 7 on record.
  w.Check1(1).UserClick();
  t.host().AnswerMessage(ui::MsgResult::OK, "Your data has been imported.\n1 records have been updated.");
  w.Command6.UserClick();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  // A queued answer can name a mere fragment of the prompt, as in other tests here; this pins the
  // whole text.
  EXPECT_EQ(t.host().Messages().back().request.prompt, "Your data has been imported.\n1 records have been updated.");
  EXPECT_FALSE(w.Loaded());
  EXPECT_TRUE(main->NetWorkTimer.Enabled());
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-9999");
  EXPECT_EQ(OnFile(2).GradeCode(), '7');
}

TEST_F(RosterWindowsTest, ImportWizardAsksTheClassListsOnlyOnceTheFileIsCheckedAndClearsWithTheImport) {
  Share("Publish");
  frmImport& w = WizardAtStepThree(t, s(), "S1,Smith\n", {4, 5});  // Student ID, Roll
  w.Check1(1).UserClick();
  // First round: the clearing is agreed to, then the staff look-up is cancelled. Nothing may be
  // written, so the same click can be repeated below with a full set of answers.
  t.host().AnswerMessage(ui::MsgResult::Yes, "Shall we clear the old class lists");
  t.host().CancelInput("Enter the code for Smith");
  w.Command6.UserClick();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(OnFile(2).RollKey(), "ab") << "a refused look-up clears nothing";
  t.host().AnswerMessage(ui::MsgResult::Yes, "Shall we clear the old class lists");
  t.host().AnswerInput("smit", "Enter the code for Smith");
  // The count takes in all three: Adams gets a teacher from the file, and the two students the
  // file lacks have their roll key cleared to n1.
  t.host().AnswerMessage(ui::MsgResult::OK, "3 records have been updated");
  w.Command6.UserClick();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(OnFile(1).RollKey(), "ab");  // smit's key
  EXPECT_EQ(OnFile(2).RollKey(), "n1");
  EXPECT_EQ(OnFile(3).RollKey(), "n1");
}

TEST_F(RosterWindowsTest, TheSpellingWindowSkipsAStudentOrStopsTheImportKeepingWhatWasFound) {
  // The middle line names no student on file, which is what brings up the spelling window.
  const ImportFile file = SplitImportFile("Adams,Amy,1\nNobody,Here,2\nCole,Cy,3\n");
  ImportRun run;
  for (const char c : std::string("lfp")) run.plan.columns.push_back({c, c == 'p'});
  run.lines = &file.lines;
  std::string caption;
  t.host().OnModal("frmSpellCheck", [&](ui::Form& f) {
    caption = f.Caption();
    dynamic_cast<frmSpellCheck&>(f).cmdCancel.UserClick();  // "Skip" in import mode
  });
  ImportOutcome out = ImportData(s(), run);
  EXPECT_EQ(caption, "The Wizard couldn't find this student:");
  EXPECT_EQ(out.end, ImportEnd::Done);
  // Skipping drops the unknown line alone; Adams and Cole, before and after it, are both updated.
  EXPECT_EQ(out.updated, 2u);
  EXPECT_EQ(s().core.kvt.HeaderFontSize, "14") << "the heading size is given back";
  t.host().OnModal("frmSpellCheck", [](ui::Form& f) { dynamic_cast<frmSpellCheck&>(f).cmdImprtCancel.UserClick(); });
  const ImportFile again = SplitImportFile("Adams,Amy,4\nNobody,Here,5\nCole,Cy,6\n");
  // The plan is reused and just the lines are replaced; the run keeps a pointer, so again must
  // outlive the call.
  run.lines = &again.lines;
  out = ImportData(s(), run);
  EXPECT_EQ(out.end, ImportEnd::Stopped);
  EXPECT_EQ(RTrim(OnFile(1).Phone()), "4");
  // Still the 3 of the first import: stopping at the second line leaves the third unapplied, while
  // the 4 written for Adams stays.
  EXPECT_EQ(RTrim(OnFile(3).Phone()), "3");
}

TEST_F(RosterWindowsTest, RoomNumbersTurnPlaceholdersIntoRollTeachers) {
  struct Row {
    const char* what;
    std::string file;
    std::vector<std::string> presses;  // a staff code for Next, "skip" or "later"
    Lines left;
    Lines rolls;
  };
  const std::string three = "R1Room 101\r\nR2Room 102\r\nR3Room 103\r\n";
  // Here left is the room file afterwards and rolls the roll keys of the three students. A skipped
  // room keeps both its line and its placeholder, as R2 does in the second row. In the last row
  // the same room is listed twice: the first answer, smit, gives Adams ab, and the second, jone,
  // does not overwrite it.
  const std::vector<Row> rows = {
      {"all answered", three, {"smit", "jone", "none"}, {}, {"ab", "ac", "ad"}},
      {"the second skipped", three, {"smit", "skip", "none"}, {"R2Room 102"}, {"ab", "R2", "ad"}},
      {"the last skipped", three, {"smit", "jone", "skip"}, {"R3Room 103"}, {"ab", "ac", "R3"}},
      {"later at once", three, {"later"}, {"R1Room 101", "R2Room 102", "R3Room 103"}, {"R1", "R2", "R3"}},
      {"a room answered twice", "R1Room 101\r\nR1Room 101\r\n", {"smit", "jone"}, {}, {"ab", "R2", "R3"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Students({PupilRecord({.name = "Adams Amy", .roll = "R1", .advisor = "R1"}, "S1"),
              PupilRecord({.name = "Baker Bob", .roll = "R2"}, "S2"), PupilRecord({.name = "Cole Cy", .roll = "R3"}, "S3")});
    t.Write("RoomNumbers.txt", r.file);
    std::string asked;
    t.host().OnModal("frmRoomNumbers", [&](ui::Form& f) {
      auto& w = dynamic_cast<frmRoomNumbers&>(f);
      // Read before the presses, because the caption asks about the first room just until that one
      // is dealt with.
      asked = w.question.Caption();
      for (const std::string& press : r.presses) {
        if (press == "skip") {
          w.cmdSkip.UserClick();
        } else if (press == "later") {
          w.cmdStop.UserClick();
        } else {
          w.staff.SetText(press);
          w.cmdNext.UserClick();
        }
      }
    });
    RunStep(s(), s().ports.roster.roomNumbers);
    EXPECT_EQ(asked, "Enter the staff code for the teacher in room: Room 101");
    EXPECT_EQ(t.Lines("RoomNumbers.txt"), r.left);
    EXPECT_EQ((Lines{OnFile(1).RollKey(), OnFile(2).RollKey(), OnFile(3).RollKey()}), r.rolls);
    EXPECT_EQ(OnFile(1).AdvisorKey(), "R1") << "only the roll teacher is resolved";
  }
  // Nothing left to ask: the file goes and no window shows.
  t.host().OnModal("frmRoomNumbers", [](ui::Form&) { ADD_FAILURE() << "shown without a room"; });
  t.Write("RoomNumbers.txt", "\r\n");
  RunStep(s(), s().ports.roster.roomNumbers);
  EXPECT_FALSE(t.Exists("RoomNumbers.txt"));
}

}  // namespace
}  // namespace kvt::test
