// The roster's windows and the demerit history in real windows on the
// sample school: pictures for a person to look at (qt-output/add-student.png,
// add-student-warning.png, edit-bio.png, consequence-mask.png,
// demerit-history.png, import-step1.png .. import-step3.png, room-numbers.png),
// a student added by keyboard and a phone number imported.

#include <string>

#include <gtest/gtest.h>

#include "SampleSchoolWindows.h"
#include "analysis/windows/frmDemeritHistory.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "platform/qt/QtProbe.h"
#include "roster/windows/frmAddStudent.h"
#include "roster/windows/frmAutoReports.h"
#include "roster/windows/frmEditBio.h"
#include "roster/windows/frmImport.h"
#include "roster/windows/frmRoomNumbers.h"
#include "platform/fs/TextFile.h"

namespace kvt::qt::testing {
namespace {

// Runs the roster's windows with mouse and keyboard events and then checks what reached the
// student file or the screen. Where a window or message box has to be answered while the opening
// call or click is still under way, the steps are queued with Later first and leave their findings
// in local variables. Those are checked once the window has been dealt with. Tests about one
// student call FirstStudent beforehand, which keeps the current record number, the record and the
// displayed name in step.
class RosterRenderTest : public SampleSchoolWindows {
 protected:
  RosterRenderTest() : SampleSchoolWindows("roster") {}
  void FirstStudent() {
    CoreState& c = state->core;
    c.CurrentRecordNo = 1;
    c.CurrentRecord = StudentRecord(c.studentFile.Read(1));
    c.registers.StudentName = SwappedNameOrder(c.CurrentRecord.Name());
  }
};

TEST_F(RosterRenderTest, AddStudentWarnsThenAdds) {
  const std::uint32_t before = state->core.StudentCount;
  bool shown = false, warned = false;
  std::string title;
  // Queued before the window is asked for, so it runs from the event loop while the window is
  // open. The last click adds the student, and the checks follow below.
  Later(host, 20, [&] {
    auto& w = state->forms->Get<frmAddStudent>();
    const WindowProbe window = ProbeWindow(host, w);
    shown = window.visible;
    title = window.title;
    Picture(w, "add-student.png");
    Click(host, w.StuName);
    // A single word, with no other box filled by the test, must bring up the warning and leave the
    // window open for a second try.
    Type(host, "cher");
    Click(host, w.Command1);
    RunEventsFor(20);
    warned = Probe(host, w.warning).visible;
    Picture(w, "add-student-warning.png");
    Click(host, w.StuName);
    w.StuName.SetText("zoe young");
    // Grade and staff codes come from the school's own tables, so the entry fits whatever the
    // sample holds. Both tables need at least one entry for front and back to be valid.
    w.StuGrade.SetText(std::string(1, state->core.kvt.GradeCodes.back()));
    const std::string staff = RTrim(state->core.StaffTable.front().code);
    w.StuRoll.SetText(staff);
    w.StuAdv.SetText(staff);
    Click(host, w.Command1);
  });
  state->ports.roster.showAddStudent(*state);
  RunEventsFor(20);
  EXPECT_TRUE(shown);
  EXPECT_EQ(title, "Add a New Student");
  EXPECT_TRUE(warned);
  EXPECT_EQ(state->core.StudentCount, before + 1);
  // The new record goes to the end, at the old count plus one, with "zoe young" stored last name
  // first and capitalized.
  EXPECT_EQ(StudentRecord(state->core.studentFile.Read(before + 1)).NameTrimmed(), "Young Zoe");
}

TEST_F(RosterRenderTest, EditBioAndItsMask) {
  FirstStudent();
  state->ports.roster.editBiographic(*state, "");
  RunEventsFor(20);
  auto& w = state->forms->Get<frmEditBio>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, state->core.registers.StudentName + " - Edit Biographical Data");
  Picture(w, "edit-bio.png");
  bool maskShown = false;
  // Has to be queued before Command3 is clicked, for it handles the mask window which that click
  // opens. Escape at its end closes the mask, so that Command2 can then close the editor.
  Later(host, 20, [&] {
    auto& d = state->forms->Get<frmAutoReports>();
    maskShown = ProbeWindow(host, d).visible;
    Picture(d, "consequence-mask.png");
    Type(host, "\x1b");
  });
  Click(host, w.Command3);
  RunEventsFor(20);
  EXPECT_TRUE(maskShown);
  Click(host, w.Command2);
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
}

TEST_F(RosterRenderTest, DemeritHistory) {
  // Entries of 3 and 10 days ago, so the bars rise and fall back.
  FirstStudent();
  CoreState& c = state->core;
  // Run before the day number is taken, as the entries are dated back from c.dj.
  TODAY(*state);
  const int today = DayNumber(c.dj);
  // The last infraction code of the site, as a one-letter string. An empty code list would make
  // substr throw.
  const std::string code = c.site.InfractionCodes.substr(c.site.InfractionCodes.size() - 1);
  std::string history;
  // Each entry is "Do1", the code, "1X" and the day code, put together without separators. Two
  // entries share the day 3 days back. They go only into the current record in memory, not into
  // the student file.
  for (const int ago : {3, 3, 10}) history += "Do1" + code + "1X" + DayCodeOf(today - ago);
  c.CurrentRecord.SetHistory(history);
  state->ports.analysis.demeritHistory(*state, ShownStudent(*state));
  RunEventsFor(20);
  auto& w = state->forms->Get<frmDemeritHistory>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  ASSERT_TRUE(w.Graph());
  Picture(w, "demerit-history.png");
}

TEST_F(RosterRenderTest, ImportWizardSteps) {
  // The row carries the ID of record 1, so the import matches an existing student, and the same
  // record is read again at the end.
  const std::string id = RTrim(StudentRecord(state->core.studentFile.Read(1)).StudentID());
  WriteAll(state->fs, "export.csv", id + ",\"555-0199\",8,m\r\n");
  state->ports.roster.showImport(*state);
  RunEventsFor(20);
  auto& w = state->forms->Get<frmImport>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  w.fileList.UserSetValue("export.csv");
  RunEventsFor(20);
  Picture(w, "import-step1.png");
  // The answer is queued ahead of the click because the message box appears while the click is
  // being handled.
  Later(host, 40, [] { AnswerBox("OK"); });
  Click(host, w.Command7);
  RunEventsFor(60);
  EXPECT_EQ(ProbeWindow(host, w).title, "Import Wizard Step 2 - Identify the blue data.");
  Picture(w, "import-step2.png");
  // One option for each column of the row, from left to right: the ID takes option 4, "555-0199"
  // option 2, 8 option 3 and m option 9. Changing the columns of export.csv means changing this
  // order.
  for (const int option : {4, 2, 3, 9}) {  // Student ID, Phone Number, Grade, Flag Register Code
    RunEventsFor(100);
    Click(host, w.Option1(option), 1, 8, 8);  // on the button itself: its caption is short
  }
  RunEventsFor(20);
  Click(host, w.Command4);
  RunEventsFor(20);
  Click(host, w.Check1(1), 1, 8, 8);
  RunEventsFor(100);
  Click(host, w.Check1(3), 1, 8, 8);
  RunEventsFor(20);
  EXPECT_TRUE(ProbeWindow(host, w).visible);
  EXPECT_TRUE(Probe(host, w.Frame2).visible);
  RunEventsFor(20);
  Picture(w, "import-step3.png");
  Later(host, 40, [] { AnswerBox("OK"); });
  // Command6 leads to two boxes one after the other, so a second answer waits until 400. The 600
  // run below outlasts both.
  Later(host, 400, [] { AnswerBox("OK"); });
  Click(host, w.Command6);
  RunEventsFor(600);
  EXPECT_EQ(RTrim(StudentRecord(state->core.studentFile.Read(1)).Phone()), "555-0199");
  EXPECT_FALSE(w.Loaded());
}

TEST_F(RosterRenderTest, RoomNumbers) {
  WriteAll(state->fs, "RoomNumbers.txt", "R1Room 101\r\nR2Room 102\r\n");
  bool shown = false;
  // Queued first so that it can stop the window that roomNumbers opens.
  Later(host, 40, [&] {
    auto& w = state->forms->Get<frmRoomNumbers>();
    shown = ProbeWindow(host, w).visible;
    Picture(w, "room-numbers.png");
    Click(host, w.cmdStop);
  });
  state->ports.roster.roomNumbers(*state);
  RunEventsFor(20);
  EXPECT_TRUE(shown);
  // Stopping keeps both lines, and the line end after the last one does not count as a third.
  EXPECT_EQ(ReadLines(state->fs, "RoomNumbers.txt").size(), 2u);
}

}  // namespace
}  // namespace kvt::qt::testing
